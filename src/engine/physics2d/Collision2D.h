// The argument of the 2D contact callbacks (OnCollisionEnter2D / Stay2D / Exit2D). Named from the
// receiver's side: `collider`, `rigidbody` and `gameObject()` are the other party, `otherCollider`
// and `otherRigidbody` the receiver's own. Exit reports carry no contact points.
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics2d/ContactPoint2D.h"

namespace eng {

class SceneObject;
class Transform;

struct Collision2D {
    Ref<Collider2D> collider;
    Ref<Collider2D> otherCollider;
    Ref<Rigidbody2D> rigidbody;       // null when the other collider has no body of its own
    Ref<Rigidbody2D> otherRigidbody;
    Vector2 relativeVelocity;         // the other body's velocity minus the receiver's, at first touch
    std::vector<ContactPoint2D> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint2D& GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
    // The other party's object and transform (null once it is destroyed).
    SceneObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace eng
