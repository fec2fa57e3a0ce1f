// Physics3D: keeping the Bullet world in step with the scene (before each step and each query).
#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Physics3DImpl.h"

namespace eng {

namespace {

// Mirrors the scene into Bullet by comparing what each object should be with what was last
// applied. SyncScene first ties colliders to the nearest enabled Rigidbody, searching from their
// own object upwards, because SyncBodies builds its shape lists from those ties. SyncBodies then
// gives each Rigidbody, trigger and unattached collider a record, and takes every record through
// shapes, mass and flags, material and pose. An object leaves the world before its shape or mass
// changes and is added again at the end of its turn.
Rigidbody* FindBody(const Collider& c) {
    for (SceneObject* o = c.sceneObject(); o; o = o->parent()) {
        std::vector<Rigidbody*> bodies;
        o->GetComponents(bodies);
        for (Rigidbody* rb : bodies)
            if (rb->isActiveAndEnabled()) return rb;
    }
    return nullptr;
}

// A root has depth 0 and its child 1; null also gives 0.
int DepthOf(SceneObject* o) {
    int d = 0;
    for (; o && o->parent(); o = o->parent()) ++d;
    return d;
}

// The collider object's pose in the body object's frame, from local values only (so a moving body
// never makes its shapes look changed); positions in world units.
void RelativePose(SceneObject* colliderObj, SceneObject* bodyObj, Vector3& pos, Quaternion& rot) {
    pos = {};
    rot = Quaternion::identity();
    for (SceneObject* o = colliderObj; o && o != bodyObj; o = o->parent()) {
        Transform* t = o->transform();
        // Each level scales, rotates, then shifts what was gathered below it. A collider at local
        // (1,0,0) under a parent at (0,3,0) with scale 2 comes out at (2,3,0) in the body's local
        // space.
        pos = t->localPosition() + t->localRotation() * Vector3::Scale(t->localScale(), pos);
        rot = t->localRotation() * rot;
    }
    // Bullet bodies have no scale, so the body's own scale goes into the offset: (1,0,0) under
    // scale 2 becomes (2,0,0).
    pos = Vector3::Scale(bodyObj->transform()->lossyScale(), pos);
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Quaternion q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

// Tolerates about a millionth of a meter and a twentieth of a degree, so rounding does not pass
// for a move by hand. The absolute value is needed because q and -q are the same rotation.
bool Moved(Vector3 p, Quaternion q, Vector3 kp, Quaternion kq) {
    Vector3 d = p - kp;
    return Vector3::Dot(d, d) > 1e-12f || std::fabs(Quaternion::Dot(q, kq)) < 1.0f - 1e-7f;
}

// Kinematic bodies and triggers follow their transforms.
bool Kinematic(const Body3D& rec) { return rec.rigidbody ? rec.rigidbody->isKinematic : rec.owner->isTrigger; }

btTransform PoseOf(Transform* t) {
    return btTransform(ToBt(t->rotation()), ToBt(t->position()));
}

}  // namespace

void Physics3D::SyncScene() {
    if (_attachmentsDirty) {
        for (Collider* c : _colliders) {
            Rigidbody* rb = c->isTrigger ? nullptr : FindBody(*c);
            if (rb != c->_attached) c->_attached = rb;
            // Triggers keep their own object but still report the body they ride on.
            if (c->isTrigger) c->_attached = FindBody(*c);
        }
        _attachmentsDirty = false;
    }
    SyncBodies();
}

void Physics3D::SyncBodies() {
    AddBodyRecords();
    SyncOwnRecords();
    std::vector<ShapeSignature> wanted;
    for (auto& rec : _impl->records) SyncRecord(*rec, wanted);
}

// One record per Rigidbody.
void Physics3D::AddBodyRecords() {
    Impl& impl = *_impl;
    for (Rigidbody* rb : _bodies) {
        if (!rb->_body) {
            impl.records.push_back(std::make_unique<Body3D>());
            rb->_body = impl.records.back().get();
            rb->_body->rigidbody = rb;
            _orderDirty = true;
        }
    }
}

// Colliders that are not shapes of a body get objects of their own.
void Physics3D::SyncOwnRecords() {
    Impl& impl = *_impl;
    for (Collider* c : _colliders) {
        bool own = c->isTrigger || !c->_attached;
        if (own && !c->_own) {
            impl.records.push_back(std::make_unique<Body3D>());
            c->_own = impl.records.back().get();
            c->_own->owner = c;
        } else if (!own && c->_own) {
            Body3D* rec = c->_own;
            if (rec->inWorld) impl.world.removeRigidBody(rec->body.get());
            std::erase(impl.writeOrder, rec);
            std::erase_if(impl.records, [rec](const std::unique_ptr<Body3D>& r) { return r.get() == rec; });
            c->_own = nullptr;
        }
    }
}

// `wanted` is scratch space shared by the records of one sync.
void Physics3D::SyncRecord(Body3D& rec, std::vector<ShapeSignature>& wanted) {
    WantedShapes(rec, wanted);
    const int layer = rec.object()->layer;
    const bool rebuild = wanted != rec.built || !rec.body || layer != rec.layer;
    float mass = 0.0f;
    if (!AcceptMass(rec, mass)) return;
    if (rebuild) RebuildShapes(rec, wanted, layer);
    ApplyKindAndMass(rec, mass);
    ApplyMaterial(rec);
    if (!SyncPose(rec)) return;
    AddToWorld(rec, layer);
}

// The shapes this record's object should have now.
void Physics3D::WantedShapes(const Body3D& rec, std::vector<ShapeSignature>& wanted) const {
    SceneObject* obj = rec.object();
    Rigidbody* rb = rec.rigidbody;
    wanted.clear();
    auto want = [&](Collider* c) {
        ShapeSignature s;
        s.collider = c;
        s.key = c->ShapeKey();
        s.scale = c->transform()->lossyScale();
        if (rb) RelativePose(c->sceneObject(), obj, s.position, s.rotation);
        else s.rotation = Quaternion::identity();
        wanted.push_back(s);
    };
    if (rb) {
        for (Collider* c : _colliders)
            if (c->_attached == rb && !c->isTrigger) want(c);
    } else {
        want(rec.owner);
    }
}

// Mass is checked before the body goes in: a bad one keeps it out (false), reported once per value.
bool Physics3D::AcceptMass(Body3D& rec, float& mass) {
    Rigidbody* rb = rec.rigidbody;
    mass = 0.0f;
    if (!rb || rb->isKinematic) return true;
    mass = rb->mass;
    if (std::isfinite(mass) && mass > 0.0f) {
        rec.refused = false;
        return true;
    }
    if (!rec.refused || std::bit_cast<uint32_t>(mass) != std::bit_cast<uint32_t>(rec.reportedMass))
        Log::Error("Rigidbody on \"" + rec.object()->Path() + "\": mass must be a number above 0, got " +
                   NumberText::Fixed(mass, 6) + "; the body is left out");
    rec.refused = true;
    rec.reportedMass = mass;
    if (rec.inWorld) {
        _impl->world.removeRigidBody(rec.body.get());
        rec.inWorld = false;
    }
    return false;
}

// A new compound of the wanted shapes (bad ones left out and reported), and the body on first use.
void Physics3D::RebuildShapes(Body3D& rec, const std::vector<ShapeSignature>& wanted, int layer) {
    if (rec.inWorld) _impl->world.removeRigidBody(rec.body.get());
    rec.inWorld = false;
    rec.compound = std::make_unique<btCompoundShape>();
    rec.shapes.clear();
    rec.colliders.clear();
    for (const ShapeSignature& s : wanted) AddShape(rec, s);
    if (rec.colliders.empty()) {
        // Bullet needs a shape with bounds; an empty one collides with nothing.
        rec.shapes.push_back(std::make_unique<btEmptyShape>());
        rec.compound->addChildShape(btTransform::getIdentity(), rec.shapes.back().get());
    }
    rec.built = wanted;
    rec.layer = layer;
    if (!rec.body) CreateBody(rec);
    else rec.body->setCollisionShape(rec.compound.get());
    rec.depth = DepthOf(rec.object());
    rec.appliedMass = -1.0f;  // mass and inertia follow the new shape
    _orderDirty = true;
}

void Physics3D::AddShape(Body3D& rec, const ShapeSignature& s) {
    Collider* c = s.collider;
    c->_inWorld = false;
    ShapeResult created = !Finite(s.scale) || !Finite(s.position) || !Finite(s.rotation)
                              ? ShapeResult::Fail("its transform is not finite")
                              : c->CreateShape(s.scale);
    if (!created) {
        if (c->_reportedKey != s.key + 1) {
            Log::Error(c->TypeName() + " on \"" + c->sceneObject()->Path() + "\": " + created.error() +
                       "; the collider is left out");
            c->_reportedKey = s.key + 1;
        }
        return;
    }
    c->_reportedKey = 0;
    std::unique_ptr<btCollisionShape> shape = std::move(created).value();
    shape->setUserPointer(c);
    Vector3 c0 = Vector3::Scale(c->ShapeCenter(), s.scale);
    if (!Finite(c0)) c0 = {};
    btTransform local(ToBt(s.rotation), ToBt(s.position + s.rotation * c0));
    rec.compound->addChildShape(local, shape.get());
    rec.shapes.push_back(std::move(shape));
    rec.colliders.push_back(c);
    c->_inWorld = true;
}

void Physics3D::CreateBody(Body3D& rec) {
    Transform* tr = rec.object()->transform();
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, rec.compound.get());
    rec.body = std::make_unique<btRigidBody>(info);
    rec.body->setUserPointer(&rec);
    rec.body->setWorldTransform(PoseOf(tr));
    rec.body->setInterpolationWorldTransform(rec.body->getWorldTransform());
    rec.knownPosition = tr->position();
    rec.knownRotation = tr->rotation();
    if (Rigidbody* rb = rec.rigidbody) {
        rec.body->setLinearVelocity(ToBt(rb->_pendingVelocity));
        rec.body->setAngularVelocity(ToBt(rb->_pendingAngularVelocity));
    }
}

// Kind, mass and flags, when one of them changed.
void Physics3D::ApplyKindAndMass(Body3D& rec, float mass) {
    Rigidbody* rb = rec.rigidbody;
    btRigidBody* b = rec.body.get();
    const bool kinematic = Kinematic(rec);
    const bool useGravity = rb ? rb->useGravity : false;
    if (rec.appliedMass == mass && rec.appliedKinematic == kinematic && rec.appliedGravity == useGravity) return;
    if (rec.inWorld) _impl->world.removeRigidBody(b);
    rec.inWorld = false;
    btVector3 inertia(0, 0, 0);
    if (mass > 0.0f) {
        if (!rec.colliders.empty()) rec.compound->calculateLocalInertia(mass, inertia);
        if (!std::isfinite(inertia.x()) || !std::isfinite(inertia.y()) || !std::isfinite(inertia.z()) ||
            rec.colliders.empty())
            inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a body without shapes: a small ball
    }
    b->setMassProps(mass, inertia);
    b->updateInertiaTensor();  // the solver reads the world tensor; setMassProps leaves it stale
    int flags = b->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                                           btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    else if (!rb) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (rec.owner && rec.owner->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b->setCollisionFlags(flags);
    if (kinematic) b->setActivationState(DISABLE_DEACTIVATION);
    else if (rb) b->forceActivationState(ACTIVE_TAG);
    b->setFlags(useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
    if (!useGravity) b->setGravity(btVector3(0, 0, 0));
    rec.appliedMass = mass;
    rec.appliedKinematic = kinematic;
    rec.appliedGravity = useGravity;
}

// Bullet keeps one material per object: a body takes its first collider's.
void Physics3D::ApplyMaterial(Body3D& rec) {
    if (rec.colliders.empty()) return;
    const Collider& c = *rec.colliders.front();
    rec.body->setFriction(std::isfinite(c.friction) ? std::max(0.0f, c.friction) : 0.6f);
    rec.body->setRestitution(std::isfinite(c.bounciness) ? std::clamp(c.bounciness, 0.0f, 1.0f) : 0.0f);
}

// Kinematic objects, static colliders and triggers follow their transforms; dynamic bodies moved
// by hand are teleported. False when the transform is not finite (the record stays as it was).
bool Physics3D::SyncPose(Body3D& rec) {
    Transform* tr = rec.object()->transform();
    btRigidBody* b = rec.body.get();
    const bool kinematic = Kinematic(rec);
    Vector3 p = tr->position();
    Quaternion q = tr->rotation();
    if (!Finite(p) || !Finite(q)) return false;
    if (kinematic || !rec.rigidbody) {
        if (Moved(p, q, rec.knownPosition, rec.knownRotation) || kinematic) {
            b->setWorldTransform(btTransform(ToBt(q), ToBt(p)));
            if (!rec.rigidbody) b->setInterpolationWorldTransform(b->getWorldTransform());
            rec.knownPosition = p;
            rec.knownRotation = q;
            if (rec.inWorld && !kinematic) _impl->world.updateSingleAabb(b);
        }
    } else if (Moved(p, q, rec.knownPosition, rec.knownRotation)) {
        b->setWorldTransform(btTransform(ToBt(q), ToBt(p)));
        b->setInterpolationWorldTransform(b->getWorldTransform());
        b->updateInertiaTensor();
        b->activate(true);
        rec.knownPosition = p;
        rec.knownRotation = q;
    }
    return true;
}

void Physics3D::AddToWorld(Body3D& rec, int layer) {
    if (rec.inWorld || (!rec.rigidbody && rec.colliders.empty())) return;
    int l = layer >= 0 && layer < 32 ? layer : 0;
    _impl->world.addRigidBody(rec.body.get(), static_cast<int>(1u << l), static_cast<int>(_layerMasks[l]));
    rec.inWorld = true;
}

}  // namespace eng
