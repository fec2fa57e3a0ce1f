// One point of a 2D contact, seen from the object that receives the callback: `otherCollider` is
// its own collider, `collider` the one it touched, and `normal` points from `collider` towards
// `otherCollider` (so a ball resting on the ground sees an upward normal).
#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace eng {

class Collider2D;
class Rigidbody2D;

struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;
    float separation = 0.0f;  // negative while the shapes overlap
    Ref<Collider2D> collider;
    Ref<Collider2D> otherCollider;
    Ref<Rigidbody2D> rigidbody;
    Ref<Rigidbody2D> otherRigidbody;
};

}  // namespace eng
