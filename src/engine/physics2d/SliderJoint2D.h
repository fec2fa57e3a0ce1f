// eng::SliderJoint2D: lets its body slide along a line through the anchor, at `angle` degrees in its
// object's frame when the joint is made, relative to the connected body (or the world). The motor
// drives the speed along the line towards motor.motorSpeed with at most motor.maxMotorTorque
// (a force here); limits are distances along the line from where the joint was made.
#pragma once
#include "engine/physics2d/Joint2D.h"
#include "engine/physics2d/JointMotor2D.h"

namespace eng {

class SliderJoint2D final : public Joint2D {
public:
    float angle = 0.0f;
    bool useMotor = false;
    JointMotor2D motor;
    bool useLimits = false;
    JointTranslationLimits2D limits;

    float jointTranslation() const;
    float jointSpeed() const;

protected:
    b2Joint* CreateJoint(b2World& world, b2Body* other, b2Body* own, Vector2 connectedWorld,
                         Vector2 anchorWorld) override;
    void UpdateJoint() override;
};

}  // namespace eng
