// eng::Physics3D: the 3D physics world, an engine system over Bullet, stepped in the engine's fixed
// step beside 2D physics. Each fixed step it
//   1. syncs the scene into the world (new and changed bodies, shapes and joints; transforms moved
//      by hand teleport their bodies, kinematic bodies and triggers follow their transforms),
//   2. steps Bullet by the fixed delta, applies joint drives and projection, and writes the poses of
//      dynamic bodies back to their transforms (parents before children),
//   3. turns Bullet's contact manifolds into contact and trigger enter, stay and exit events;
// after the components' FixedUpdate the events are dispatched (AfterFixedStep) to the components of
// the collider's object and, when different, its body's object. No user code runs inside Bullet.
//
// Conventions: meters, kilograms, seconds; gravity (0, -9.81, 0); layers are the objects' layers
// 0..31 and a layer mask has bit n set for layer n. Bad values from content (NaN, negative or zero
// sizes and masses, joints to their own body) are reported with the object's path and left out, so
// Bullet never sees them.
#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Vector3.h"
#include "engine/physics3d/Collision.h"

namespace eng {

struct Body3D;
class Collider;
class Component;
class ConfigurableJoint;
class Rigidbody;
struct ShapeSignature;

class Physics3D final : public EngineSystem {
public:
    static constexpr int AllLayers = -1;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    explicit Physics3D(Engine& engine);
    ~Physics3D() override;

    // The engine's 3D world, created on first use. Add it at start-up (Of(engine)).
    static Physics3D& Of(Engine& engine);
    // The world of the engine that runs this component's scene, or nullptr.
    static Physics3D* For(const Component& c);

    Engine& engine() const { return _engine; }

    Vector3 gravity{0.0f, -9.81f, 0.0f};
    int solverIterations = 10;
    // Bullet steps per fixed step. Joint drives are springs that Bullet softens to what one of its
    // steps can hold stably, so shorter steps keep ragdoll drives stiff.
    int substeps = 4;
    bool queriesHitTriggers = false;

    // The nearest collider the ray hits within `maxDistance` (a zero direction hits nothing).
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                 int layerMask = DefaultRaycastLayers);
    // Every collider the ray hits, nearest first.
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                                       int layerMask = DefaultRaycastLayers);

    void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;

    // Applies pending changes of the scene to the world now (queries and steps do this themselves).
    void SyncScene();
    // Steps the world once without the engine (tools, tests, benchmarks); events wait for dispatch.
    void Simulate(float dt);

    size_t bodyCount() const;     // Bullet collision objects (bodies, static colliders, triggers)
    size_t jointCount() const;
    size_t contactCount() const;  // collider pairs touching now

    // EngineSystem.
    int Order() const override { return -90; }
    void FixedStep(float dt) override;
    void AfterFixedStep() override;

    // Registration, called by the components when they are enabled and disabled.
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(ConfigurableJoint& joint);
    void Unregister(ConfigurableJoint& joint);

    struct Impl;  // Bullet world and bookkeeping (Physics3DImpl.h)
    Impl& impl() { return *_impl; }

private:
    // SyncBodies in its phases, in order (Physics3DSync.cpp).
    void SyncBodies();
    void AddBodyRecords();
    void SyncOwnRecords();
    void SyncRecord(Body3D& rec, std::vector<ShapeSignature>& wanted);
    void WantedShapes(const Body3D& rec, std::vector<ShapeSignature>& wanted) const;
    bool AcceptMass(Body3D& rec, float& mass);
    void RebuildShapes(Body3D& rec, const std::vector<ShapeSignature>& wanted, int layer);
    void AddShape(Body3D& rec, const ShapeSignature& s);
    void CreateBody(Body3D& rec);
    void ApplyKindAndMass(Body3D& rec, float mass);
    void ApplyMaterial(Body3D& rec);
    bool SyncPose(Body3D& rec);
    void AddToWorld(Body3D& rec, int layer);
    void SyncJoints(float dt);
    void ProjectJoints();
    void WriteBack();
    void GatherEvents();
    void Dispatch();

    Engine& _engine;
    std::unique_ptr<Impl> _impl;
    std::vector<Rigidbody*> _bodies;
    std::vector<Collider*> _colliders;
    std::vector<ConfigurableJoint*> _joints;
    uint32_t _layerMasks[32];
    bool _attachmentsDirty = true;
    bool _orderDirty = true;
    bool _dispatching = false;
};

}  // namespace eng
