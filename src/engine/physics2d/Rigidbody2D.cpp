/*
 * Keeps one Box2D body in line with the component's authored fields. CreateBody builds the body
 * from the fields, the transform pose and any velocity set beforehand, while DestroyBody saves the
 * velocity for the next body. In between, ApplySettings compares fields with the values last
 * applied and passes on differences, and ApplyMass works out mass and inertia when _massDirty is
 * set. Force calls run both first through Refresh. Box2D works in radians, so angles and angular
 * velocities are converted from and to degrees here.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics2d/Physics2DImpl.h"

namespace eng {

ENG_COMPONENT(Rigidbody2D, "Rigidbody2D") {
    r.EnumField("bodyType", &Rigidbody2D::bodyType,
                {{"Dynamic", 0}, {"Kinematic", 1}, {"Static", 2}})
        .Field("mass", &Rigidbody2D::mass)
        .Field("useAutoMass", &Rigidbody2D::useAutoMass)
        .Field("gravityScale", &Rigidbody2D::gravityScale)
        .Field("drag", &Rigidbody2D::drag)
        .Field("angularDrag", &Rigidbody2D::angularDrag)
        .Field("freezeRotation", &Rigidbody2D::freezeRotation)
        .EnumField("sleepMode", &Rigidbody2D::sleepMode, {{"NeverSleep", 0}, {"StartAwake", 1}, {"StartAsleep", 2}})
        .EnumField("collisionDetectionMode", &Rigidbody2D::collisionDetectionMode,
                   {{"Discrete", 0}, {"Continuous", 1}})
        .Field("simulated", &Rigidbody2D::simulated);
}

namespace {
// A value outside the enum also becomes a dynamic body.
b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}
}  // namespace

void Rigidbody2D::OnEnable() {
    if (Physics2D* p = Physics2D::For(*this)) p->Register(*this);
}

void Rigidbody2D::OnDisable() {
    if (_world) _world->Unregister(*this);
}

// A content value Box2D would assert on is reported with the object's path and replaced.
float Rigidbody2D::Checked(float v, float fallback, bool nonNegative, const char* field) const {
    // The finite test covers NaN and infinity; the sign matters only with nonNegative. A drag of
    // -0.5 is logged and becomes 0, while a gravityScale of -0.5 passes.
    if (std::isfinite(v) && (!nonNegative || v >= 0.0f)) return v;
    Log::Error(std::string("[Rigidbody2D] ") + field + " on " + sceneObject()->Path() + " must be a " +
               (nonNegative ? "number of at least 0" : "finite number") + ", got " + NumberText::Fixed(v, 6) +
               "; using " + NumberText::Fixed(fallback, 6));
    return fallback;
}

void Rigidbody2D::CreateBody(Physics2D& world) {
    if (_body) return;
    b2BodyDef def;
    Vector2 pos;
    float ang;
    ReadPoseFromTransform(pos, ang);
    if (!std::isfinite(pos.x) || !std::isfinite(pos.y) || !std::isfinite(ang)) {
        Log::Error("[Rigidbody2D] " + sceneObject()->Path() + " has no finite position; its body starts at the origin");
        pos = {};
        ang = 0.0f;
    }
    if (!std::isfinite(_pendingVelocity.x) || !std::isfinite(_pendingVelocity.y)) _pendingVelocity = {};
    if (!std::isfinite(_pendingAngularVelocity)) _pendingAngularVelocity = 0.0f;
    // The raw fields are remembered, not their checked replacements, so ApplySettings does not
    // report a drag of -1 again while it stays -1.
    _seenDrag = drag;
    _seenAngularDrag = angularDrag;
    _seenGravityScale = gravityScale;
    def.type = ToB2(bodyType);
    def.position = eng::ToB2(pos);
    def.angle = ang * Mathf::Deg2Rad;
    def.linearVelocity = eng::ToB2(_pendingVelocity);
    def.angularVelocity = _pendingAngularVelocity * Mathf::Deg2Rad;
    def.allowSleep = sleepMode != RigidbodySleepMode2D::NeverSleep;
    def.awake = sleepMode != RigidbodySleepMode2D::StartAsleep;
    def.fixedRotation = freezeRotation;
    def.bullet = collisionDetectionMode == CollisionDetectionMode2D::Continuous;
    def.enabled = simulated;
    def.gravityScale = Checked(gravityScale, 1.0f, false, "gravityScale");
    def.linearDamping = Checked(drag, 0.0f, true, "drag");
    def.angularDamping = Checked(angularDrag, 0.0f, true, "angularDrag");
    // Leads from the Box2D body back to this component, so the component must keep its address
    // while the body lives.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    _world = &world;
    _body = world.impl().world.CreateBody(&def);
    _knownPosition = pos;
    _knownAngle = ang;
    // All ones stands for no version seen yet, so the transform is not taken as untouched since
    // this pose.
    _knownVersion = ~uint64_t{0};
    _knownAngleStale = false;
    _lastBodyPosition = pos;
    _lastBodyAngle = def.angle;
    _appliedType = bodyType;
    _appliedFreeze = freezeRotation;
    _appliedSimulated = simulated;
    _massDirty = true;
    // The new body has no fixtures yet, so with useAutoMass off and a valid mass, a dynamic body
    // gets the authored mass and no inertia.
    ApplyMass();
}

void Rigidbody2D::DestroyBody() {
    if (_body && _world) {
        // Must be read before the body is destroyed; CreateBody starts the next body with these
        // values.
        _pendingVelocity = FromB2(_body->GetLinearVelocity());
        _pendingAngularVelocity = _body->GetAngularVelocity() * Mathf::Rad2Deg;
        _world->impl().world.DestroyBody(_body);
    }
    _body = nullptr;
}

void Rigidbody2D::ApplySettings() {
    if (!_body) return;
    if (bodyType != _appliedType) {
        _body->SetType(ToB2(bodyType));
        _appliedType = bodyType;
        // SetType and SetFixedRotation make Box2D recompute mass from the fixtures, which discards
        // an authored mass, so both changes call for ApplyMass again.
        _massDirty = true;
    }
    if (freezeRotation != _appliedFreeze) {
        _body->SetFixedRotation(freezeRotation);
        _appliedFreeze = freezeRotation;
        _massDirty = true;
    }
    if (simulated != _appliedSimulated) {
        _body->SetEnabled(simulated);
        _appliedSimulated = simulated;
    }
    if (gravityScale != _seenGravityScale) {
        _seenGravityScale = gravityScale;
        _body->SetGravityScale(Checked(gravityScale, 1.0f, false, "gravityScale"));
    }
    if (drag != _seenDrag) {
        _seenDrag = drag;
        _body->SetLinearDamping(Checked(drag, 0.0f, true, "drag"));
    }
    if (angularDrag != _seenAngularDrag) {
        _seenAngularDrag = angularDrag;
        _body->SetAngularDamping(Checked(angularDrag, 0.0f, true, "angularDrag"));
    }
    // Only NeverSleep matters on a live body; StartAwake and StartAsleep differ just in how
    // CreateBody starts it.
    bool allowSleep = sleepMode != RigidbodySleepMode2D::NeverSleep;
    if (_body->IsSleepingAllowed() != allowSleep) _body->SetSleepingAllowed(allowSleep);
    bool bullet = collisionDetectionMode == CollisionDetectionMode2D::Continuous;
    if (_body->IsBullet() != bullet) _body->SetBullet(bullet);
    // Only marks the mass; the caller has to run ApplyMass afterwards, as Refresh does.
    if (mass != _appliedMass || useAutoMass != _appliedAutoMass) _massDirty = true;
}

void Rigidbody2D::ApplyMass() {
    if (!_body) return;
    _massDirty = false;
    _appliedMass = mass;
    _appliedAutoMass = useAutoMass;
    // Counted before the early returns, so it also rises for kinematic and static bodies and when
    // the result is the same.
    ++_massVersion;
    if (_body->GetType() != b2_dynamicBody) return;
    // Starts again from the fixtures' own mass, so the scaling below never builds on a previously
    // authored mass.
    _body->ResetMassData();
    if (useAutoMass) return;
    // Written as a negated comparison so that NaN is caught too.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Error("[Rigidbody2D] mass on " + sceneObject()->Path() + " must be a number above 0, got " +
                   NumberText::Fixed(mass, 6) + "; using the colliders' mass");
        return;
    }
    b2MassData md;
    _body->GetMassData(&md);
    float c2 = md.center.LengthSquared();
    // Box2D gives inertia about the body's origin, so the centre's share is removed, the rest
    // scaled by the mass ratio, and the share added back for the new mass. With collider mass 2,
    // inertia 3 and centre (1, 0), the central inertia is 1; for mass 4, k is 2 and the result is
    // 1 * 2 + 4 * 1 = 6.
    float centerInertia = md.I - md.mass * c2;
    float k = md.mass > 0.0f ? mass / md.mass : 0.0f;
    md.I = centerInertia * k + mass * c2;
    md.mass = mass;
    // Box2D asserts that the inertia about the centre stays above 0 after its own subtraction;
    // a body whose shapes have none (edges only) or lose it to rounding does not turn.
    if (!(centerInertia * k > 0.0f) || !(md.I - mass * c2 > 0.0f)) md.I = 0.0f;
    _body->SetMassData(&md);
}

Vector2 Rigidbody2D::velocity() const { return _body ? FromB2(_body->GetLinearVelocity()) : _pendingVelocity; }

void Rigidbody2D::SetVelocity(Vector2 v) {
    if (_body) _body->SetLinearVelocity(eng::ToB2(v));
    else _pendingVelocity = v;
}

float Rigidbody2D::angularVelocity() const {
    return _body ? _body->GetAngularVelocity() * Mathf::Rad2Deg : _pendingAngularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float deg) {
    if (_body) _body->SetAngularVelocity(deg * Mathf::Deg2Rad);
    else _pendingAngularVelocity = deg;
}

Vector2 Rigidbody2D::position() const {
    if (_body) return FromB2(_body->GetPosition());
    Vector3 p = transform()->position();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    // The angle is not wrapped: a body that has turned one and a quarter times from 0 reads 450.
    if (_body) return _body->GetAngle() * Mathf::Rad2Deg;
    Vector2 p;
    float a;
    ReadPoseFromTransform(p, a);
    return a;
}

Vector2 Rigidbody2D::worldCenterOfMass() const { return _body ? FromB2(_body->GetWorldCenter()) : position(); }
float Rigidbody2D::inertia() const { return _body ? _body->GetInertia() : 0.0f; }
float Rigidbody2D::GetMass() const { return _body ? _body->GetMass() : 0.0f; }

// ApplySettings comes first because it may set _massDirty. If mass goes from 1 to 2 just before an
// impulse of 10, the speed changes by 5, not 10.
void Rigidbody2D::Refresh() {
    ApplySettings();
    if (_massDirty) ApplyMass();
}

// Without a body the force is dropped, not kept as a velocity would be. An impulse changes
// velocity at once; a force acts during the next step.
void Rigidbody2D::AddForce(Vector2 f, ForceMode2D mode) {
    if (!_body) return;
    Refresh();
    if (mode == ForceMode2D::Impulse) _body->ApplyLinearImpulseToCenter(eng::ToB2(f), true);
    else _body->ApplyForceToCenter(eng::ToB2(f), true);
}

// Both vectors are in world space; a line of action that misses the centre of mass also turns the
// body.
void Rigidbody2D::AddForceAtPosition(Vector2 f, Vector2 at, ForceMode2D mode) {
    if (!_body) return;
    Refresh();
    if (mode == ForceMode2D::Impulse) _body->ApplyLinearImpulse(eng::ToB2(f), eng::ToB2(at), true);
    else _body->ApplyForce(eng::ToB2(f), eng::ToB2(at), true);
}

void Rigidbody2D::AddRelativeForce(Vector2 f, ForceMode2D mode) {
    if (!_body) return;
    // Only the body's rotation is applied, not the object's scale: at 90 degrees, (1, 0) becomes
    // (0, 1).
    AddForce(FromB2(_body->GetWorldVector(eng::ToB2(f))), mode);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!_body) return;
    Refresh();
    if (mode == ForceMode2D::Impulse) _body->ApplyAngularImpulse(torque, true);
    else _body->ApplyTorque(torque, true);
}

void Rigidbody2D::MovePosition(Vector2 p) {
    if (!_body) return;
    _hasMoveTarget = true;
    _moveTarget = p;
    // A kinematic body only has its target recorded here. Others keep their angle and are woken
    // explicitly, since SetTransform leaves a sleeping body asleep.
    if (_body->GetType() != b2_kinematicBody) {
        _body->SetTransform(eng::ToB2(p), _body->GetAngle());
        _body->SetAwake(true);
    }
}

void Rigidbody2D::MoveRotation(float deg) {
    if (!_body) return;
    _hasRotationTarget = true;
    _rotationTarget = deg;
    // Keeps the current position, so for a body that is not kinematic MovePosition and
    // MoveRotation combine in either order.
    if (_body->GetType() != b2_kinematicBody) {
        _body->SetTransform(_body->GetPosition(), deg * Mathf::Deg2Rad);
        _body->SetAwake(true);
    }
}

// Without a body this is false, so IsSleeping reports true.
bool Rigidbody2D::IsAwake() const { return _body && _body->IsAwake(); }
void Rigidbody2D::WakeUp() { if (_body) _body->SetAwake(true); }
void Rigidbody2D::Sleep() { if (_body) _body->SetAwake(false); }

}  // namespace eng
