// eng::Rigidbody: puts its object under 3D physics. It owns one Bullet body; the colliders on its
// object and on descendants without a body of their own are the shapes of that body (triggers keep
// objects of their own that follow their transforms). Fields are the authored settings and reach the
// body at the next step; velocities, forces and impulses act on the live body. A dynamic body has
// its pose written back to its transform after every step; a kinematic one follows its transform
// and pushes what it meets. Angular velocities are in radians per second.
#pragma once
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class btRigidBody;

namespace eng {

struct Body3D;

enum class ForceMode { Force = 0, Impulse = 1, Acceleration = 2, VelocityChange = 3 };

class Rigidbody final : public Component {
public:
    float mass = 1.0f;           // kilograms; must be a finite number above 0
    float drag = 0.0f;           // linear damping per second (v *= 1 / (1 + dt * drag))
    float angularDrag = 0.05f;   // angular damping per second
    float maxAngularVelocity = 7.0f;  // radians per second; the body's spin is clamped to it
    bool useGravity = true;
    bool isKinematic = false;

    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 w);
    // Pose of the body (its object's world pose once the body exists).
    Vector3 position() const;
    Quaternion rotation() const;
    // Mass actually used (0 for kinematic bodies and for a body whose mass was refused).
    float GetMass() const;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
    // Places the body now (velocities kept), and its transform with it.
    void MovePosition(Vector3 p);
    void MoveRotation(Quaternion q);
    void WakeUp();
    bool IsSleeping() const;

    btRigidBody* bulletBody() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics3D;
    Body3D* _body = nullptr;  // owned by the world
    Vector3 _pendingVelocity, _pendingAngularVelocity;
};

}  // namespace eng
