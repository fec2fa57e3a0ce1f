// eng::Collider2D: the base of the 2D collider shapes (box, circle, polygon, edge, capsule). A
// collider becomes fixtures of the body on its object or nearest ancestor; without one it gets a
// static body of its own. It follows its object's scale and its pose relative to the body: changes
// rebuild the fixtures at the next step. A trigger (isTrigger) reports enter/stay/exit instead of
// colliding. A shape Box2D cannot take is reported with the object's path and left out.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/physics2d/ShapePiece2D.h"

class b2Body;
class b2Fixture;

namespace eng {

class Physics2D;
class Rigidbody2D;

class Collider2D : public Component {
public:
    bool isTrigger = false;
    Vector2 offset;
    float density = 1.0f;     // counts only for bodies with useAutoMass (and for inertia)
    float friction = 0.4f;
    float bounciness = 0.0f;  // restitution

    // The body this collider is a fixture of (null for a collider with its own static body).
    Rigidbody2D* attachedRigidbody() const { return _attached; }
    bool OverlapPoint(Vector2 worldPoint) const;
    // Box2D fixtures built for this collider now (0 when its shape is degenerate or it is disabled).
    size_t shapeCount() const { return _fixtures.size(); }
    const std::vector<b2Fixture*>& fixtures() const { return _fixtures; }

    // The shape in the body's frame. Implemented by each shape type.
    virtual void BuildShape(const ShapeFrame2D& frame, std::vector<ShapePiece2D>& out) const = 0;
    // Appends every field BuildShape reads besides the frame (offset included). While these and the
    // frame's transforms are unchanged the shape is not built again. The default appends a NaN,
    // which never compares equal: a shape type without it is built every step.
    virtual void ShapeInputs(std::vector<float>& out) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider2D() = default;

private:
    friend class Physics2D;
    void DestroyFixtures(bool keepOwnBody = false);

    Physics2D* _world = nullptr;
    Rigidbody2D* _attached = nullptr;
    b2Body* _body = nullptr;          // the body the fixtures hang on
    b2Body* _ownStaticBody = nullptr;  // owned when there is no Rigidbody2D
    std::vector<b2Fixture*> _fixtures;
    // What the fixtures were built from, to spot changes.
    std::vector<ShapePiece2D> _builtPieces;
    std::vector<float> _builtInputs;      // ShapeInputs when last built
    std::vector<uint64_t> _builtFrameKey;  // transforms the frame was made from, and their versions
    bool _builtTrigger = false;
    float _builtDensity = 0, _builtFriction = 0, _builtBounciness = 0;
    int _builtLayer = -1;
    bool _needsBuild = true;
    bool _reported = false;  // degenerate shape already logged for these pieces
    Vector2 _knownPosition;  // own static body: the transform pose last seen
    float _knownAngle = 0.0f;
    // Contact callbacks its objects' components may handle, as worked out at contact-callback
    // epoch _heardEpoch for the body _heardBody (see Component::contactCallbacksEpoch).
    uint64_t _heardEpoch = ~uint64_t{0};
    const Rigidbody2D* _heardBody = nullptr;
    uint8_t _heard = 0;
};

}  // namespace eng
