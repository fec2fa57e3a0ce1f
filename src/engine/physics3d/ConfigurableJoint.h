// eng::ConfigurableJoint: ties the Rigidbody on its own object to `connectedBody` (or to the world
// when that is empty) with a six-degree-of-freedom joint (Bullet's spring constraint). The joint
// frame sits at `anchor` (own object's local frame) with its x axis along `axis` and its y axis
// towards `secondaryAxis`; the rest pose is the two bodies' relative pose when the joint is made.
// Each linear and angular axis is locked, limited or free; angular limits are in degrees (y and z
// at most 89). The rotation drive pulls the joint towards `targetRotation`, given in the joint frame
// as the rotation of the rest pose relative to the wanted pose: the own body is driven to its start
// local rotation times (axes * inverse(targetRotation) * inverse(axes)). Its spring and damper act
// through Bullet's springs; `maximumForce` caps the spring's pull (the spring is never asked for
// more than maximumForce). Projection pulls the own body back to the anchor when the joint drifts
// more than `projectionDistance`. A joint to its own body, or with axes that are zero or parallel,
// is reported with the object's path and left out.
#pragma once
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class btGeneric6DofSpring2Constraint;

namespace eng {

class Rigidbody;
struct Joint3D;

enum class ConfigurableJointMotion { Locked = 0, Limited = 1, Free = 2 };
enum class RotationDriveMode { XYAndZ = 0, Slerp = 1 };
enum class JointProjectionMode { None = 0, PositionAndRotation = 1 };

struct JointDrive {
    float positionSpring = 0.0f;
    float positionDamper = 0.0f;
    float maximumForce = std::numeric_limits<float>::max();
};

class ConfigurableJoint final : public Component {
public:
    Ref<Rigidbody> connectedBody;
    Vector3 anchor;
    Vector3 axis{1, 0, 0};
    Vector3 secondaryAxis{0, 1, 0};
    ConfigurableJointMotion xMotion = ConfigurableJointMotion::Locked;
    ConfigurableJointMotion yMotion = ConfigurableJointMotion::Locked;
    ConfigurableJointMotion zMotion = ConfigurableJointMotion::Locked;
    ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;
    float linearLimit = 0.0f;
    float lowAngularXLimit = -45.0f, highAngularXLimit = 45.0f;
    float angularYLimit = 45.0f, angularZLimit = 45.0f;
    RotationDriveMode rotationDriveMode = RotationDriveMode::XYAndZ;
    JointDrive slerpDrive;
    Quaternion targetRotation = Quaternion::identity();
    JointProjectionMode projectionMode = JointProjectionMode::None;
    float projectionDistance = 0.1f;
    bool enableCollision = false;

    // The own object's Rigidbody.
    Rigidbody* body() const;
    // Whether the joint is in the world now (false until both bodies exist, or when refused).
    bool inWorld() const { return _joint != nullptr; }
    btGeneric6DofSpring2Constraint* bulletConstraint() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics3D;
    Joint3D* _joint = nullptr;  // owned by the world
    bool _reported = false;
};

}  // namespace eng
