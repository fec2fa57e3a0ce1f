/*
 * Connects the joint component to the physics world and lists its settings for the component
 * registry. Enabling and disabling only register the component with Physics3D; the Bullet
 * constraint lives in a Joint3D record that the world owns, and `_joint` points to it while it
 * exists.
 */
#include "engine/physics3d/ConfigurableJoint.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Physics3DImpl.h"

namespace eng {

// Looked up on each call and null when the object has no Rigidbody.
Rigidbody* ConfigurableJoint::body() const { return GetComponent<Rigidbody>(); }

// Null while the joint is not in the world. The pointer is borrowed and ends with the record, for
// instance when either body is unregistered, so fetch it again rather than keep it.
btGeneric6DofSpring2Constraint* ConfigurableJoint::bulletConstraint() const {
    return _joint ? _joint->constraint.get() : nullptr;
}

void ConfigurableJoint::OnEnable() {
    if (Physics3D* p = Physics3D::For(*this)) p->Register(*this);
}
// Unregister removes the constraint at once and clears `_joint`.
void ConfigurableJoint::OnDisable() {
    if (Physics3D* p = Physics3D::For(*this)) p->Unregister(*this);
}

}  // namespace eng

ENG_COMPONENT(eng::ConfigurableJoint, "ConfigurableJoint") {
    using eng::ConfigurableJoint;
    using eng::ConfigurableJointMotion;
    // The numbers must match the values of ConfigurableJointMotion, as the same list serves all
    // six axes.
    std::vector<std::pair<std::string, int>> motion{{"Locked", 0}, {"Limited", 1}, {"Free", 2}};
    r.Field("connectedBody", &ConfigurableJoint::connectedBody)
        .Field("anchor", &ConfigurableJoint::anchor)
        .Field("axis", &ConfigurableJoint::axis)
        .Field("secondaryAxis", &ConfigurableJoint::secondaryAxis)
        .EnumField("xMotion", &ConfigurableJoint::xMotion, motion)
        .EnumField("yMotion", &ConfigurableJoint::yMotion, motion)
        .EnumField("zMotion", &ConfigurableJoint::zMotion, motion)
        .EnumField("angularXMotion", &ConfigurableJoint::angularXMotion, motion)
        .EnumField("angularYMotion", &ConfigurableJoint::angularYMotion, motion)
        .EnumField("angularZMotion", &ConfigurableJoint::angularZMotion, motion)
        .Field("linearLimit", &ConfigurableJoint::linearLimit)
        .Field("lowAngularXLimit", &ConfigurableJoint::lowAngularXLimit)
        .Field("highAngularXLimit", &ConfigurableJoint::highAngularXLimit)
        .Field("angularYLimit", &ConfigurableJoint::angularYLimit)
        .Field("angularZLimit", &ConfigurableJoint::angularZLimit)
        .EnumField("rotationDriveMode", &ConfigurableJoint::rotationDriveMode, {{"XYAndZ", 0}, {"Slerp", 1}})
        .EnumField("projectionMode", &ConfigurableJoint::projectionMode, {{"None", 0}, {"PositionAndRotation", 1}})
        .Field("projectionDistance", &ConfigurableJoint::projectionDistance)
        .Field("enableCollision", &ConfigurableJoint::enableCollision)
        .Field("targetRotation", &ConfigurableJoint::targetRotation);
}
