// eng::Collider: the base of the 3D collider shapes (box, sphere, capsule, triangle mesh). A
// collider is a shape of the Rigidbody on its object or nearest ancestor; without one it is a static
// object of its own. Shapes follow their object's scale and their pose relative to the body: a
// change rebuilds the body's shape at the next step. A trigger (isTrigger) reports enter/stay/exit
// instead of colliding. A shape Bullet cannot take (zero, negative or NaN sizes) is reported once
// with the object's path and left out.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Result.h"
#include "engine/math/Vector3.h"

class btCollisionShape;

namespace eng {

struct Body3D;
class Rigidbody;

// A collider's Bullet shape, or why there is none.
using ShapeResult = Result<std::unique_ptr<btCollisionShape>>;

class Collider : public Component {
public:
    bool isTrigger = false;
    float friction = 0.6f;
    float bounciness = 0.0f;

    // The body this collider is a shape of (null for a static collider or a trigger without one).
    Rigidbody* attachedRigidbody() const { return _attached; }
    // Whether the collider is in the world now (false when disabled or its shape was refused).
    bool inWorld() const { return _inWorld; }

    // The shape at the given scale around its centre, or why Bullet cannot take it. Implemented by
    // each shape type.
    virtual ShapeResult CreateShape(Vector3 scale) const = 0;
    // A value that changes whenever the shape's settings change (so the world knows to rebuild).
    virtual size_t ShapeKey() const = 0;
    // The shape's centre in its object's frame (before scale).
    virtual Vector3 ShapeCenter() const { return {}; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;

private:
    friend class Physics3D;
    Rigidbody* _attached = nullptr;
    Body3D* _own = nullptr;  // a static object or trigger of its own (owned by the world)
    bool _inWorld = false;
    size_t _reportedKey = 0;  // shape key last reported as refused (0: none)
};

// Hashes settings for ShapeKey.
size_t HashFloats(std::initializer_list<float> values);

}  // namespace eng
