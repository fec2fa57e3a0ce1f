/*
 * Bridges an engine component to a Bullet rigid body that may not exist yet. Enabling and
 * disabling register the component with its Physics3D, and the other methods reach the live body
 * through bulletBody(). With no body, velocity reads fall back to the last values set here, pose
 * reads fall back to the transform, and forces are dropped, not queued. Vectors and quaternions
 * passed in are checked for NaN and infinity before use.
 */
#include "engine/physics3d/Rigidbody.h"

#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Physics3DImpl.h"

namespace eng {

namespace {
bool FiniteV(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void Rigidbody::OnEnable() {
    if (Physics3D* p = Physics3D::For(*this)) p->Register(*this);
}
void Rigidbody::OnDisable() {
    if (Physics3D* p = Physics3D::For(*this)) p->Unregister(*this);
}

// Null both when there is no Body3D and when the Body3D holds no Bullet body, so callers need one
// check.
btRigidBody* Rigidbody::bulletBody() const { return _body && _body->body ? _body->body.get() : nullptr; }

Vector3 Rigidbody::velocity() const {
    btRigidBody* b = bulletBody();
    return b ? FromBt(b->getLinearVelocity()) : _pendingVelocity;
}
void Rigidbody::SetVelocity(Vector3 v) {
    if (!FiniteV(v)) return;
    // Stored even when a body is live, so the value is what velocity() reports once there is no
    // body.
    _pendingVelocity = v;
    if (btRigidBody* b = bulletBody()) {
        b->setLinearVelocity(ToBt(v));
        // Setting a velocity does not wake a sleeping Bullet body, which would otherwise stay
        // where it is.
        b->activate();
    }
}
Vector3 Rigidbody::angularVelocity() const {
    btRigidBody* b = bulletBody();
    return b ? FromBt(b->getAngularVelocity()) : _pendingAngularVelocity;
}
void Rigidbody::SetAngularVelocity(Vector3 w) {
    if (!FiniteV(w)) return;
    _pendingAngularVelocity = w;
    if (btRigidBody* b = bulletBody()) {
        b->setAngularVelocity(ToBt(w));
        b->activate();
    }
}

Vector3 Rigidbody::position() const {
    btRigidBody* b = bulletBody();
    return b ? FromBt(b->getWorldTransform().getOrigin()) : transform()->position();
}
Quaternion Rigidbody::rotation() const {
    btRigidBody* b = bulletBody();
    return b ? FromBt(b->getWorldTransform().getRotation()) : transform()->rotation();
}

float Rigidbody::GetMass() const {
    btRigidBody* b = bulletBody();
    // A non-null b implies that _body is non-null, so inWorld can be read here.
    if (!b || !_body->inWorld) return 0.0f;
    float inv = b->getInvMass();
    // Bullet stores the inverse: 0.25 gives 4 kg, and 0 means immovable, reported as mass 0 and
    // not divided by.
    return inv > 0.0f ? 1.0f / inv : 0.0f;
}

namespace {
// Forces act over the step; impulses at once; the acceleration modes ignore the mass.
btVector3 Scaled(const btRigidBody& b, Vector3 v, ForceMode mode, bool& impulse) {
    float m = b.getInvMass() > 0 ? 1.0f / b.getInvMass() : 0.0f;
    impulse = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    // Bullet will multiply by the inverse mass, so multiplying by the mass first cancels it. With
    // mass 2, a VelocityChange of 3 becomes an impulse of 6, which changes the speed by 3.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) v = v * m;
    return ToBt(v);
}
}  // namespace

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    btRigidBody* b = bulletBody();
    if (!b || !FiniteV(force) || isKinematic) return;
    bool impulse;
    btVector3 f = Scaled(*b, force, mode, impulse);
    if (impulse) b->applyCentralImpulse(f);
    else b->applyCentralForce(f);
    b->activate();
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    btRigidBody* b = bulletBody();
    if (!b || !FiniteV(torque) || isKinematic) return;
    bool impulse = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    btVector3 t = ToBt(torque);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // Angular acceleration times the inertia, in world space.
        t = b->getInvInertiaTensorWorld().inverse() * t;
    }
    if (impulse) b->applyTorqueImpulse(t);
    else b->applyTorque(t);
    b->activate();
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
    btRigidBody* b = bulletBody();
    if (!b || !FiniteV(force) || !FiniteV(worldPoint) || isKinematic) return;
    bool impulse;
    btVector3 f = Scaled(*b, force, mode, impulse);
    // The offset from the centre of mass, in world axes, sets the spin: a force of (0, 10, 0)
    // applied 2 units along +x gives a torque of (0, 0, 20). The acceleration modes scale by mass
    // only, so the spin still depends on the inertia.
    btVector3 rel = ToBt(worldPoint) - b->getCenterOfMassPosition();
    if (impulse) b->applyImpulse(f, rel);
    else b->applyForce(f, rel);
    b->activate();
}

void Rigidbody::MovePosition(Vector3 p) {
    if (!FiniteV(p)) return;
    // Goes through the transform; no velocity is changed here.
    transform()->SetPosition(p);
}
void Rigidbody::MoveRotation(Quaternion q) {
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w)) return;
    transform()->SetRotation(q);
}

void Rigidbody::WakeUp() {
    // The true forces activation, which Bullet otherwise skips for static and kinematic bodies.
    if (btRigidBody* b = bulletBody()) b->activate(true);
}
bool Rigidbody::IsSleeping() const {
    btRigidBody* b = bulletBody();
    // Without a body the answer is false.
    return b && !b->isActive();
}

}  // namespace eng

ENG_COMPONENT(eng::Rigidbody, "Rigidbody") {
    using eng::Rigidbody;
    // Only the authored settings are registered; the velocities and the body pointer are run-time
    // state.
    r.Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic);
}
