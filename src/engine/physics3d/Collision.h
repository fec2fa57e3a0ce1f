// eng::Collision and eng::ContactPoint: what a 3D contact callback receives, seen from the receiving
// collider (`thisCollider`): the other collider, its body and object, the touching points with
// normals pointing from the other collider towards this one, and the relative velocity.
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Rigidbody.h"

namespace eng {

class SceneObject;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    float separation = 0.0f;  // negative when overlapping
};

struct Collision {
    Ref<Collider> thisCollider;
    Ref<Collider> collider;   // the other one
    Ref<Rigidbody> rigidbody;  // the other's body (may be null)
    SceneObject* gameObject = nullptr;  // the other's object
    std::vector<ContactPoint> contacts;
    Vector3 relativeVelocity;  // the other's velocity minus this one's
};

struct RaycastHit {
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    explicit operator bool() const { return static_cast<bool>(collider); }
};

}  // namespace eng
