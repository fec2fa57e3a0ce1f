// JointEvent: a relay for the breaking of the 2D joint on its object. The handler in `onJointBreak`
// (at most one; assigning replaces it) gets the magnitude of the reaction force that broke the joint
// (which may lie below breakForce when the torque broke it); an empty slot ignores the break.
#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/physics2d/Joint2D.h"

class JointEvent : public eng::Component {
public:
    std::function<void(float)> onJointBreak;

    void OnJointBreak2D(eng::Joint2D& joint) override;
};
