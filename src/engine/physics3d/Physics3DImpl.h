// Inside of Physics3D, shared by the physics3d sources only: the Bullet world, the records of the
// bodies and joints it holds, the touching collider pairs and the event buffers. Includes Bullet;
// never include it from a public header.
#pragma once
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Collision.h"
#include "engine/physics3d/ConfigurableJoint.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Rigidbody.h"

namespace eng {

class SceneObject;

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// What one shape of a body was built from, to spot changes.
struct ShapeSignature {
    Collider* collider = nullptr;
    size_t key = 0;
    Vector3 scale, position;
    Quaternion rotation;
    bool operator==(const ShapeSignature&) const = default;
};

// One Bullet collision object: the body of a Rigidbody, or a collider's own static object or
// trigger. Its shape is a compound of one child per collider.
struct Body3D {
    Rigidbody* rigidbody = nullptr;  // set for bodies
    Collider* owner = nullptr;       // set for a collider's own object
    std::unique_ptr<btCompoundShape> compound;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<Collider*> colliders;  // one per compound child
    std::vector<ShapeSignature> built;
    std::unique_ptr<btRigidBody> body;
    bool inWorld = false;
    bool refused = false;     // a bad mass keeps the body out of the world
    int layer = 0;
    int depth = 0;            // hierarchy depth of the object (parents are written back first)
    btVector3 velocityBefore{0, 0, 0};  // linear velocity before the last step (contact reports)
    Vector3 knownPosition;    // the transform pose last written or read, to spot moves by hand
    Quaternion knownRotation;
    float appliedMass = -1.0f, appliedDrag = -1.0f, appliedAngularDrag = -1.0f, appliedDt = -1.0f;
    bool appliedKinematic = false, appliedGravity = true;
    float reportedMass = 1.0f, reportedDrag = 0.0f, reportedAngularDrag = 0.05f;

    SceneObject* object() const;
    // The collider of a compound child (the owner for a collider's own object).
    Collider* ColliderAt(int childIndex) const;
};

struct Joint3D {
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    btRigidBody* a = nullptr;  // the own body
    btRigidBody* b = nullptr;  // the connected body, or Bullet's fixed body
    Quaternion axes;           // joint frame in the own body's frame
    Vector3 anchorInA, anchorInB;
};

using PairKey = std::pair<uint64_t, uint64_t>;

struct TouchingPair3D {
    Ref<Collider> a, b;  // a has the lower instance id
    bool trigger = false;
    bool touching = false;     // this step
    bool wasTouching = false;  // the previous step
    std::vector<ContactPoint> points;  // seen from a (normals from b towards a)
    Vector3 relativeVelocity;          // b's velocity minus a's
};

enum class ContactEventKind3D { Enter, Stay, Exit };

struct ContactEvent3D {
    ContactEventKind3D kind;
    bool trigger;
    Ref<Collider> a, b;
    std::vector<ContactPoint> points;
    Vector3 relativeVelocity;
};

struct Physics3D::Impl {
    Impl();
    ~Impl();
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<Body3D>> records;
    std::vector<std::unique_ptr<Joint3D>> joints;
    std::map<PairKey, TouchingPair3D> pairs;
    std::vector<ContactEvent3D> events;
    std::vector<Body3D*> writeOrder;  // dynamic bodies by depth
};

}  // namespace eng
