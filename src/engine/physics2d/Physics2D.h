// eng::Physics2D: the 2D physics world, an engine system over Box2D. Each fixed step it
//   1. syncs the scene into the world (new and changed bodies, colliders, joints; transforms moved
//      by hand teleport their bodies; changed scale or shape rebuilds a collider's fixtures),
//   2. steps the Box2D world by the engine's fixed delta (Time::fixedDeltaTime, changeable at run
//      time), writes the poses of moving bodies back to their transforms and breaks overloaded joints,
//   3. turns what Box2D reported into contact/trigger enter, stay and exit events;
// after the components' FixedUpdate the events are dispatched (AfterFixedStep) to the components of
// the objects concerned: each collider's object and, when different, its body's object. No user code
// runs inside the solver, so callbacks may destroy bodies, colliders and joints freely.
//
// Conventions: world units are meters, angles are degrees, gravity defaults to (0, -9.81). Layers are
// the objects' layers 0..31; a layer mask has bit n set for layer n.
#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Vector2.h"
#include "engine/physics2d/RaycastHit2D.h"

namespace eng {

class Collider2D;
class Component;
class Joint2D;
class Rigidbody2D;
class SceneObject;
struct ShapePiece2D;

class Physics2D final : public EngineSystem {
public:
    static constexpr int AllLayers = -1;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    explicit Physics2D(Engine& engine);
    ~Physics2D() override;

    // The engine's physics world, created on first use. Add it at start-up (Of(engine)) so it is
    // never created while the engine walks its systems.
    static Physics2D& Of(Engine& engine);
    // The world of the engine that runs this component's scene, or nullptr (a scene without engine).
    static Physics2D* For(const Component& c);

    Engine& engine() const { return _engine; }

    Vector2 gravity{0.0f, -9.81f};
    int velocityIterations = 8;
    int positionIterations = 3;
    bool queriesHitTriggers = true;
    bool queriesStartInColliders = true;

    // Every collider the ray touches within `distance`, nearest first. A zero direction makes it a
    // point query at `origin`; colliders containing the origin are hits at distance 0.
    std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = Infinity,
                                         int layerMask = DefaultRaycastLayers);
    // The nearest hit, or an empty hit.
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Infinity,
                         int layerMask = DefaultRaycastLayers);
    Collider2D* OverlapPoint(Vector2 point, int layerMask = AllLayers);
    std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = AllLayers);

    // Contacts between these two colliders stop (an existing contact ends at the next step) or resume.
    void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
    bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b) const;
    // The collision matrix between layers (symmetric).
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;

    // Applies pending changes of the scene to the world now (queries and steps do this themselves).
    void SyncScene();
    // Steps the world once without the engine (tools and tests); events still wait for dispatch.
    void Simulate(float dt);

    size_t bodyCount() const;     // Box2D bodies, including the static ones of body-less colliders
    size_t contactCount() const;  // collider pairs touching now

    // EngineSystem.
    int Order() const override { return -100; }
    void FixedStep(float dt) override;
    void AfterFixedStep() override;

    // Registration, called by the components when they are enabled and disabled.
    void Register(Rigidbody2D& body);
    void Unregister(Rigidbody2D& body);
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    void Register(Joint2D& joint);
    void Unregister(Joint2D& joint);
    // A collider's attached body may have changed (a body was enabled or disabled).
    void MarkAttachmentsDirty() { _attachmentsDirty = true; }

    struct Impl;  // Box2D world, listeners and event buffers (Physics2DImpl.h)
    Impl& impl() { return *_impl; }

private:
    void SyncBodies();
    // SyncColliders in its phases, in order (Physics2DSync.cpp).
    void SyncColliders();
    void AttachColliders();
    void SyncCollider(Collider2D& c, std::vector<ShapePiece2D>& pieces);
    void SyncOwnStaticBody(Collider2D& c);
    bool ReadShapeInputs(Collider2D& c, SceneObject* bodyObj);
    void KeepShape(Collider2D& c, bool sameInputs);
    void RebuildFixtures(Collider2D& c, const std::vector<ShapePiece2D>& pieces, bool samePieces);
    void SyncJoints();
    void WriteBack();
    void BreakJoints(float dt);
    void GatherEvents();
    void Dispatch();

    Engine& _engine;
    std::unique_ptr<Impl> _impl;
    std::vector<Rigidbody2D*> _bodies;
    std::vector<Collider2D*> _colliders;
    std::vector<Joint2D*> _joints;
    uint32_t _layerMasks[32];
    bool _attachmentsDirty = false;
    bool _dispatching = false;
};

}  // namespace eng
