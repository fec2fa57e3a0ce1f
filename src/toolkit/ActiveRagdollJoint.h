// ActiveRagdollJoint: sits on each jointed bone of an active ragdoll's physical body. Every physics
// step it sets its joint's target rotation so that the joint's rotation drive pulls the bone
// towards the local rotation of the matching bone of the animated copy (`target`):
//
//   targetRotation = jointToWorldSpace * inverse(target.localRotation) * startLocalRotation * worldToJointSpace
//
// The set-up (SetComponent) stores the bone's starting local rotation and the rotation built from
// the joint's axes; both are content afterwards.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/ConfigurableJoint.h"
#include "engine/physics3d/Rigidbody.h"
#include "toolkit/HumanBodyBones.h"

class ActiveRagdollJoint final : public eng::Component {
public:
    eng::Ref<eng::Rigidbody> rigidbody;
    eng::Ref<eng::Collider> collider;
    eng::Ref<eng::Transform> target;
    eng::Ref<eng::ConfigurableJoint> joint;
    HumanBodyBones bone = HumanBodyBones::LastBone;
    eng::Quaternion startLocalRotation = eng::Quaternion::identity();
    eng::Quaternion worldToJointSpace = eng::Quaternion::identity();
    eng::Quaternion jointToWorldSpace = eng::Quaternion::identity();

    void SetComponent(eng::ConfigurableJoint& joint, eng::Transform* targetTransform, HumanBodyBones bone);
    // Replaces the drive's spring, damper and force limit, keeping its other settings.
    void SetRotationDrive(float spring, float damper, float force);
    // The target rotation for the target's current local rotation.
    eng::Quaternion TargetRotation() const;

    void FixedUpdate() override;
};
