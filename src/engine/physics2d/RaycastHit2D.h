// One result of a 2D ray cast or point query. A collider that contains the ray's origin is reported
// at the origin with distance and fraction 0 and the reversed ray direction as normal.
#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics2d/Collider2D.h"  // complete types: the hit's handles are read inline
#include "engine/physics2d/Rigidbody2D.h"

namespace eng {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Vector2 point;
    Vector2 normal;
    float distance = 0.0f;  // along the ray, in world units
    float fraction = 0.0f;  // distance / the ray's maximum distance (0 for an unlimited ray)
    Ref<Collider2D> collider;
    Ref<Rigidbody2D> rigidbody;  // the collider's body; null for a collider without one

    explicit operator bool() const { return collider.get() != nullptr; }
    Transform* transform() const;
};

}  // namespace eng
