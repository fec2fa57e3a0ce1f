// ActiveRagdoll: makes a humanoid of physics bodies and configurable joints (`realBody`) follow the
// pose of an animated, non-physical copy of its skeleton (`virtualBody`). When enabled it gives
// every joint follower projection, an unlimited spin and the drive's spring, damper and force
// limit; the followers (ActiveRagdollJoint) then set the joints' target rotations every physics
// step. SetComponent is the set-up command: it builds the virtual body when it is missing and puts
// a follower on every configurable joint of the real body (the content tool runs it on prefabs).
#pragma once
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "toolkit/ActiveRagdollJoint.h"
#include "toolkit/HumanoidAnimator.h"

class ActiveRagdoll final : public eng::Component {
public:
    eng::Ref<eng::SceneObject> realBody;
    eng::Ref<eng::SceneObject> virtualBody;
    eng::Ref<HumanoidAnimator> virtualAnimator;
    std::vector<eng::Ref<ActiveRagdollJoint>> joints;
    float spring = 0.0f;
    float damper = 0.0f;
    float force = 3.402823e38f;  // just below the largest finite float

    void OnEnable() override;
    ActiveRagdollJoint* GetJoint(HumanBodyBones bone) const;
    // The set-up command; false (and an error in the log) when realBody is missing or has no
    // animator with an avatar.
    bool SetComponent();

private:
    void CopyHierarchy(eng::Transform* from, eng::Transform* to);
    void AddFollowers(eng::Transform* node, const std::string& path, const std::map<eng::Transform*, HumanBodyBones>& bones);
};
