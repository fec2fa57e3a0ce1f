// Box2D set-up and content registration of the 2D spring, hinge and slider joints.
#include <cfloat>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Physics2DImpl.h"
#include "engine/physics2d/SliderJoint2D.h"
#include "engine/physics2d/SpringJoint2D.h"

namespace eng {

namespace {

// Registers the fields the spring, hinge and slider inherit from Joint2D. Each registration below
// calls it first and then adds the fields of its own type.
template <class T>
void CommonFields(ComponentType<T>& r) {
    // These members are declared in Joint2D, so their pointers are pointers into Joint2D and not
    // into T. Naming the field type leaves nothing to deduce and lets them convert; the template
    // keyword is needed because the type of r depends on T.
    r.template Field<Ref<Rigidbody2D>>("connectedBody", &T::connectedBody)
        .template Field<bool>("enableCollision", &T::enableCollision)
        .template Field<float>("breakForce", &T::breakForce)
        .template Field<float>("breakTorque", &T::breakTorque)
        .template Field<Vector2>("anchor", &T::anchor)
        .template Field<Vector2>("connectedAnchor", &T::connectedAnchor)
        .template Field<bool>("autoConfigureConnectedAnchor", &T::autoConfigureConnectedAnchor);
}

// A motor or limits record written as a JSON object of two numbers; missing keys keep their value.
template <class R>
Status LoadPair(R& rec, std::string_view json, const char* k1, float R::*m1, const char* k2, float R::*m2) {
    // With exceptions turned off, text that does not parse gives a discarded value. That is not an
    // object either, so broken JSON and JSON of another kind end in the same error.
    auto j = nlohmann::json::parse(json, nullptr, false);
    if (!j.is_object()) return Status::Fail(std::string("expected an object with \"") + k1 + "\" and \"" + k2 + "\"");
    // The keys are handled in order and stored at once: {"max": 90} sets max to 90 and leaves min
    // alone, and an error on the second key comes after the first has been stored.
    for (auto [key, member] : {std::pair{k1, m1}, std::pair{k2, m2}}) {
        // Tested before indexing, because operator[] on a non-const object adds a missing key as
        // null, which the number test would then reject.
        if (!j.contains(key)) continue;
        if (!j[key].is_number()) return Status::Fail(std::string("\"") + key + "\" must be a number");
        rec.*member = j[key].template get<float>();
    }
    return Status::Ok();
}
// Writes the form LoadPair reads, with both keys present even at their defaults. nlohmann sorts
// the keys, so a default motor becomes {"maxMotorTorque":10000.0,"motorSpeed":0.0}.
template <class R>
std::string SavePair(const R& rec, const char* k1, float R::*m1, const char* k2, float R::*m2) {
    nlohmann::json j;
    j[k1] = rec.*m1;
    j[k2] = rec.*m2;
    return j.dump();
}

// Used by both the hinge and the slider, so no unit is converted here. The hinge turns its degrees
// into radians later, in UpdateJoint.
Status LoadMotor(JointMotor2D& m, std::string_view json) {
    return LoadPair(m, json, "motorSpeed", &JointMotor2D::motorSpeed, "maxMotorTorque", &JointMotor2D::maxMotorTorque);
}
std::string SaveMotor(const JointMotor2D& m) {
    return SavePair(m, "motorSpeed", &JointMotor2D::motorSpeed, "maxMotorTorque", &JointMotor2D::maxMotorTorque);
}

}  // namespace

ENG_COMPONENT(SpringJoint2D, "SpringJoint2D") {
    CommonFields(r);
    r.Field("autoConfigureDistance", &SpringJoint2D::autoConfigureDistance)
        .Field("distance", &SpringJoint2D::distance)
        .Field("dampingRatio", &SpringJoint2D::dampingRatio)
        .Field("frequency", &SpringJoint2D::frequency);
}

ENG_COMPONENT(HingeJoint2D, "HingeJoint2D") {
    CommonFields(r);
    r.Field("useMotor", &HingeJoint2D::useMotor)
        .Custom<JointMotor2D>("motor", &HingeJoint2D::motor, LoadMotor, SaveMotor)
        .Field("useLimits", &HingeJoint2D::useLimits)
        .Custom<JointAngleLimits2D>(
            "limits", &HingeJoint2D::limits,
            [](JointAngleLimits2D& l, std::string_view j) {
                // A min above max is accepted at load; UpdateJoint puts the two in order before
                // Box2D sees them.
                return LoadPair(l, j, "min", &JointAngleLimits2D::min, "max", &JointAngleLimits2D::max);
            },
            [](const JointAngleLimits2D& l) {
                return SavePair(l, "min", &JointAngleLimits2D::min, "max", &JointAngleLimits2D::max);
            });
}

ENG_COMPONENT(SliderJoint2D, "SliderJoint2D") {
    CommonFields(r);
    r.Field("angle", &SliderJoint2D::angle)
        .Field("useMotor", &SliderJoint2D::useMotor)
        .Custom<JointMotor2D>("motor", &SliderJoint2D::motor, LoadMotor, SaveMotor)
        .Field("useLimits", &SliderJoint2D::useLimits)
        .Custom<JointTranslationLimits2D>(
            "limits", &SliderJoint2D::limits,
            [](JointTranslationLimits2D& l, std::string_view j) {
                return LoadPair(l, j, "min", &JointTranslationLimits2D::min, "max", &JointTranslationLimits2D::max);
            },
            [](const JointTranslationLimits2D& l) {
                return SavePair(l, "min", &JointTranslationLimits2D::min, "max", &JointTranslationLimits2D::max);
            });
}

// ---- spring -------------------------------------------------------------------------------------

b2Joint* SpringJoint2D::CreateJoint(b2World& world, b2Body* other, b2Body* own, Vector2 connectedWorld,
                                    Vector2 anchorWorld) {
    // Measured each time the joint is made and written back to the public field, which UpdateJoint
    // then reads: anchors at (0, 0) and (3, 4) set distance to 5.
    if (autoConfigureDistance) distance = (anchorWorld - connectedWorld).Magnitude();
    b2DistanceJointDef def;
    def.bodyA = other;
    def.bodyB = own;
    def.localAnchorA = other->GetLocalPoint(ToB2(connectedWorld));
    def.localAnchorB = own->GetLocalPoint(ToB2(anchorWorld));
    def.collideConnected = enableCollision;
    def.length = distance;
    // A newly made joint has no stiffness or damping yet. Setting the applied values to -1 makes
    // the next UpdateJoint see a difference and push the settings, even when the fields are the
    // same as for the previous joint.
    _appliedDistance = _appliedFrequency = _appliedDamping = -1.0f;
    return world.CreateJoint(&def);
}

void SpringJoint2D::ApplySpring() {
    auto* j = static_cast<b2DistanceJoint*>(box2dJoint());
    // A negative distance counts as 0.
    float len = distance > 0.0f ? distance : 0.0f;
    j->SetLength(len);
    if (frequency > 0.0f) {
        // A spring: soft between no length and any length.
        float k = 0, d = 0;
        // Frequency and damping ratio do not depend on mass, but the stiffness and damping Box2D
        // takes do. The values hold for the masses of this moment, so UpdateJoint calls again when
        // a mass version changes.
        b2LinearStiffness(k, d, frequency, dampingRatio, j->GetBodyA(), j->GetBodyB());
        j->SetMinLength(0.0f);
        j->SetMaxLength(FLT_MAX);
        j->SetStiffness(k);
        j->SetDamping(d);
    } else {
        // Frequency 0: a rigid rod of the set length.
        j->SetStiffness(0.0f);
        j->SetDamping(0.0f);
        j->SetMinLength(len);
        j->SetMaxLength(len);
    }
}

void SpringJoint2D::UpdateJoint() {
    Rigidbody2D* own = attachedRigidbody();
    Rigidbody2D* conn = connectedBody.get();
    // A side without a Rigidbody2D, such as the world, counts as version 0, so connecting or
    // losing a body can also trigger an update.
    uint64_t va = conn ? conn->massVersion() : 0, vb = own ? own->massVersion() : 0;
    // Exact float comparison works because the applied values are plain copies of the fields, not
    // results of a calculation.
    if (distance == _appliedDistance && frequency == _appliedFrequency && dampingRatio == _appliedDamping &&
        va == _massVersionA && vb == _massVersionB)
        return;
    ApplySpring();
    _appliedDistance = distance;
    _appliedFrequency = frequency;
    _appliedDamping = dampingRatio;
    _massVersionA = va;
    _massVersionB = vb;
}

// ---- hinge --------------------------------------------------------------------------------------

b2Joint* HingeJoint2D::CreateJoint(b2World& world, b2Body* other, b2Body* own, Vector2 connectedWorld,
                                   Vector2 anchorWorld) {
    b2RevoluteJointDef def;
    def.bodyA = other;
    def.bodyB = own;
    def.localAnchorA = other->GetLocalPoint(ToB2(connectedWorld));
    def.localAnchorB = own->GetLocalPoint(ToB2(anchorWorld));
    // Makes the present pose angle zero. With own at 90 degrees and other at 30, the reference is
    // 60 degrees and jointAngle() starts at 0; a joint made again later counts its limits from the
    // pose at that time.
    def.referenceAngle = own->GetAngle() - other->GetAngle();
    def.collideConnected = enableCollision;
    return world.CreateJoint(&def);
}

void HingeJoint2D::UpdateJoint() {
    auto* j = static_cast<b2RevoluteJoint*>(box2dJoint());
    // Each setting is compared before it is written, since the Box2D setters can wake the joined
    // bodies and an unchanged joint should let them sleep.
    if (j->IsMotorEnabled() != useMotor) j->EnableMotor(useMotor);
    // The fields are in degrees and Box2D works in radians: a motorSpeed of 180 becomes about
    // 3.1416. The same product comes out each time, so the exact comparison below settles.
    float speed = motor.motorSpeed * Mathf::Deg2Rad;
    if (j->GetMotorSpeed() != speed) j->SetMotorSpeed(speed);
    if (j->GetMaxMotorTorque() != motor.maxMotorTorque) j->SetMaxMotorTorque(motor.maxMotorTorque);
    if (j->IsLimitEnabled() != useLimits) j->EnableLimit(useLimits);
    float lo = limits.min * Mathf::Deg2Rad, hi = limits.max * Mathf::Deg2Rad;
    if (lo > hi) std::swap(lo, hi);  // Box2D asserts on reversed limits
    if (j->GetLowerLimit() != lo || j->GetUpperLimit() != hi) j->SetLimits(lo, hi);
}

float HingeJoint2D::jointAngle() const {
    // The pointer is null while no Box2D joint exists, for instance after one of its bodies was
    // unregistered; the angle then reads 0.
    auto* j = static_cast<b2RevoluteJoint*>(box2dJoint());
    return j ? j->GetJointAngle() * Mathf::Rad2Deg : 0.0f;
}

float HingeJoint2D::jointSpeed() const {
    auto* j = static_cast<b2RevoluteJoint*>(box2dJoint());
    return j ? j->GetJointSpeed() * Mathf::Rad2Deg : 0.0f;
}

// ---- slider -------------------------------------------------------------------------------------

b2Joint* SliderJoint2D::CreateJoint(b2World& world, b2Body* other, b2Body* own, Vector2 connectedWorld,
                                    Vector2 anchorWorld) {
    // The slide axis is given in the own object's frame: angle 0 on a body turned by 90 degrees
    // slides along world (0, 1). UpdateJoint does not read angle, so a change counts when the
    // joint is next made.
    float a = angle * Mathf::Deg2Rad;
    b2Vec2 axisWorld = own->GetWorldVector(b2Vec2(std::cos(a), std::sin(a)));
    b2PrismaticJointDef def;
    def.bodyA = other;
    def.bodyB = own;
    def.localAnchorA = other->GetLocalPoint(ToB2(connectedWorld));
    def.localAnchorB = own->GetLocalPoint(ToB2(anchorWorld));
    // Box2D keeps the axis in body A's frame, so it turns with the other body. Normalising removes
    // the rounding left by the two rotations.
    def.localAxisA = other->GetLocalVector(axisWorld);
    def.localAxisA.Normalize();
    def.referenceAngle = own->GetAngle() - other->GetAngle();
    def.collideConnected = enableCollision;
    return world.CreateJoint(&def);
}

void SliderJoint2D::UpdateJoint() {
    auto* j = static_cast<b2PrismaticJoint*>(box2dJoint());
    if (j->IsMotorEnabled() != useMotor) j->EnableMotor(useMotor);
    if (j->GetMotorSpeed() != motor.motorSpeed) j->SetMotorSpeed(motor.motorSpeed);
    if (j->GetMaxMotorForce() != motor.maxMotorTorque) j->SetMaxMotorForce(motor.maxMotorTorque);
    if (j->IsLimitEnabled() != useLimits) j->EnableLimit(useLimits);
    // World units need no conversion, unlike the hinge's limits, but they are put in order the
    // same way.
    float lo = limits.min, hi = limits.max;
    if (lo > hi) std::swap(lo, hi);
    if (j->GetLowerLimit() != lo || j->GetUpperLimit() != hi) j->SetLimits(lo, hi);
}

float SliderJoint2D::jointTranslation() const {
    // Measured from the connected anchor to the own anchor along the axis. It starts at 0 when the
    // two coincide, but anchors set 2 units apart along the axis start it at 2.
    auto* j = static_cast<b2PrismaticJoint*>(box2dJoint());
    return j ? j->GetJointTranslation() : 0.0f;
}

float SliderJoint2D::jointSpeed() const {
    auto* j = static_cast<b2PrismaticJoint*>(box2dJoint());
    return j ? j->GetJointSpeed() : 0.0f;
}

}  // namespace eng
