/*
 * Captures a bone's starting rotation and its joint's axis frame once, in SetComponent, and uses
 * them in FixedUpdate to turn the animated bone's local rotation into a joint target.
 * SetRotationDrive sets how strongly the joint pursues that target.
 */
#include "toolkit/ActiveRagdollJoint.h"

#include "engine/content/ComponentRegistry.h"

using eng::Quaternion;
using eng::Vector3;

void ActiveRagdollJoint::SetComponent(eng::ConfigurableJoint& j, eng::Transform* targetTransform, HumanBodyBones b) {
    target = eng::Ref<eng::Transform>(targetTransform);
    joint = eng::Ref<eng::ConfigurableJoint>(&j);
    bone = b;
    // Slerp mode is required because SetRotationDrive writes only slerpDrive.
    j.rotationDriveMode = eng::RotationDriveMode::Slerp;
    rigidbody = eng::Ref<eng::Rigidbody>(GetComponent<eng::Rigidbody>());
    collider = eng::Ref<eng::Collider>(GetComponent<eng::Collider>());
    // The pose at set-up becomes the zero point of the targets, so running the set-up in another
    // pose shifts them.
    startLocalRotation = transform()->localRotation();
    // Recomputing up from forward and the main axis gives a right-angled frame even if the
    // secondary axis is slightly tilted. Axes (1, 0, 0) and (0, 1, 0) give forward (0, 0, 1) and
    // up (0, 1, 0), the identity rotation.
    Vector3 forward = Vector3::Cross(j.axis, j.secondaryAxis).Normalized();
    Vector3 up = Vector3::Cross(forward, j.axis).Normalized();
    worldToJointSpace = Quaternion::LookRotation(forward, up);
    jointToWorldSpace = Quaternion::Inverse(worldToJointSpace);
}

void ActiveRagdollJoint::SetRotationDrive(float spring, float damper, float force) {
    if (!joint) return;
    eng::JointDrive drive = joint->slerpDrive;
    drive.positionSpring = spring;
    drive.positionDamper = damper;
    drive.maximumForce = force;
    joint->slerpDrive = drive;
}

Quaternion ActiveRagdollJoint::TargetRotation() const {
    if (!target) return Quaternion::identity();
    // When the target has the starting rotation, the middle factors cancel, then the outer two,
    // leaving the identity.
    return jointToWorldSpace * Quaternion::Inverse(target->localRotation()) * startLocalRotation * worldToJointSpace;
}

void ActiveRagdollJoint::FixedUpdate() {
    if (joint && target) joint->targetRotation = TargetRotation();
}

ENG_COMPONENT(ActiveRagdollJoint, "ActiveRagdollJoint") {
    std::vector<std::pair<std::string, int>> bones;
    for (int i = 0; i <= 55; ++i) {
        std::string_view n = HumanBoneName(static_cast<HumanBodyBones>(i));
        if (!n.empty()) bones.emplace_back(std::string(n), i);
    }
    bones.emplace_back("LastBone", 55);
    r.Field("rigidbody", &ActiveRagdollJoint::rigidbody)
        .Field("collider", &ActiveRagdollJoint::collider)
        .Field("target", &ActiveRagdollJoint::target)
        .Field("joint", &ActiveRagdollJoint::joint)
        .EnumField("bone", &ActiveRagdollJoint::bone, bones)
        .Field("startLocalRotation", &ActiveRagdollJoint::startLocalRotation)
        .Field("worldToJointSpace", &ActiveRagdollJoint::worldToJointSpace)
        .Field("jointToWorldSpace", &ActiveRagdollJoint::jointToWorldSpace);
}
