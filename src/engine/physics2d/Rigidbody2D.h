// eng::Rigidbody2D: puts its object under 2D physics. It owns one Box2D body; the colliders on its
// object and on descendants without a body of their own become fixtures of it. Fields are the
// authored settings and may be changed at any time (they reach the body at the next step); velocities,
// forces and impulses act on the live body. Angles and angular velocities are in degrees.
#pragma once
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"

class b2Body;

namespace eng {

class Physics2D;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class RigidbodySleepMode2D { NeverSleep = 0, StartAwake = 1, StartAsleep = 2 };
enum class CollisionDetectionMode2D { Discrete = 0, Continuous = 1 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

class Rigidbody2D final : public Component {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1.0f;        // used unless useAutoMass; the colliders' densities then only shape inertia
    bool useAutoMass = false;  // mass from the colliders' areas and densities
    float gravityScale = 1.0f;
    float drag = 0.0f;          // linear damping
    float angularDrag = 0.05f;  // angular damping
    bool freezeRotation = false;
    RigidbodySleepMode2D sleepMode = RigidbodySleepMode2D::StartAwake;
    CollisionDetectionMode2D collisionDetectionMode = CollisionDetectionMode2D::Discrete;
    bool simulated = true;  // false takes the body and its colliders out of the world

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    float angularVelocity() const;  // degrees per second, counter-clockwise positive
    void SetAngularVelocity(float degPerSecond);

    // Pose of the body (the object's world position and z rotation in degrees).
    Vector2 position() const;
    float rotation() const;
    Vector2 worldCenterOfMass() const;
    float inertia() const;
    // Mass actually used by the body (0 for kinematic and static bodies).
    float GetMass() const;

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode = ForceMode2D::Force);
    void AddRelativeForce(Vector2 localForce, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Moves a kinematic body to the pose during the next step (it pushes what it meets); other
    // bodies are placed there at once.
    void MovePosition(Vector2 position);
    void MoveRotation(float angleDeg);

    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    void WakeUp();
    void Sleep();

    // Increases when the body's mass or inertia changes (springs re-derive their stiffness).
    uint64_t massVersion() const { return _massVersion; }
    b2Body* box2dBody() const { return _body; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;
    friend class Collider2D;
    void CreateBody(Physics2D& world);
    void DestroyBody();
    void ApplySettings();
    float Checked(float value, float fallback, bool nonNegative, const char* field) const;
    // Settings changed since the last step count for a force given now.
    void Refresh();
    void ApplyMass();
    void ReadPoseFromTransform(Vector2& pos, float& angleDeg) const;

    b2Body* _body = nullptr;
    Physics2D* _world = nullptr;
    Vector2 _pendingVelocity;        // set before the body exists
    float _pendingAngularVelocity = 0.0f;
    Vector2 _knownPosition;          // the transform pose last written or read, to spot moves by hand
    float _knownAngle = 0.0f;
    // The transform's version when it showed the known pose (a root object untouched since then
    // needs no reading); with _knownAngleStale the angle is still to be worked out from
    // _writtenRotation, the rotation the write-back gave it.
    uint64_t _knownVersion = ~uint64_t{0};
    bool _knownAngleStale = false;
    Quaternion _writtenRotation;
    float _lastBodyAngle = 0.0f;     // radians, unwrapped
    Vector2 _lastBodyPosition;       // the body's position last written to the transform
    // Settings last given to the body.
    RigidbodyType2D _appliedType = RigidbodyType2D::Dynamic;
    float _appliedMass = -1.0f;
    bool _appliedAutoMass = false;
    bool _appliedFreeze = false;
    bool _appliedSimulated = true;
    bool _massDirty = true;
    bool _hasMoveTarget = false;
    Vector2 _moveTarget;
    bool _hasRotationTarget = false;
    float _rotationTarget = 0.0f;
    uint64_t _massVersion = 0;
    // Field values last taken (bad ones are reported once per change, not every step).
    float _seenDrag = 0.0f, _seenAngularDrag = 0.05f, _seenGravityScale = 1.0f;
};

}  // namespace eng
