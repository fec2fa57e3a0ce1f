/*
 * Runs the Bullet world for a scene: components register themselves, each step brings the scene
 * into Bullet, advances it and writes the poses back to the Transforms, and contacts become
 * callbacks. The world owns the body and joint records, while components hold plain pointers to
 * them that must be cleared whenever a record is dropped. Registration mostly just sets dirty
 * flags. Simulate only queues contact events; Dispatch delivers them later, so callbacks never run
 * in the middle of a step. Ray queries sync the scene first and then share one collector.
 */
#include "engine/physics3d/Physics3D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/Physics3DImpl.h"

namespace eng {

// A record stands either for a Rigidbody or for a single collider without one; the body's object
// takes precedence.
SceneObject* Body3D::object() const {
    if (rigidbody) return rigidbody->sceneObject();
    return owner ? owner->sceneObject() : nullptr;
}

// Child indices follow the order of `colliders`, so that list must match the order of the children
// in the Bullet shape. An index outside it, such as -1, falls back to the first collider, and a
// record with no colliders gives null.
Collider* Body3D::ColliderAt(int childIndex) const {
    if (owner) return owner;
    if (childIndex >= 0 && static_cast<size_t>(childIndex) < colliders.size()) return colliders[childIndex];
    return colliders.empty() ? nullptr : colliders[0];
}

Physics3D::Impl::Impl() {
    world.setGravity(btVector3(0, -9.81f, 0));
    // Penetration is pushed out by position only, so resting contacts never gain a bounce.
    world.getSolverInfo().m_splitImpulse = 1;
    world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
}

// Constraints go first because they refer to the bodies. Both must leave the world while the
// records that own them still exist.
Physics3D::Impl::~Impl() {
    for (auto& j : joints)
        if (j->constraint) world.removeConstraint(j->constraint.get());
    for (auto& r : records)
        if (r->inWorld) world.removeRigidBody(r->body.get());
}

Physics3D::Physics3D(Engine& engine) : _engine(engine), _impl(std::make_unique<Impl>()) {
    // With every bit set, all layers collide with each other until IgnoreLayerCollision clears a
    // pair.
    std::fill(std::begin(_layerMasks), std::end(_layerMasks), 0xFFFFFFFFu);
}

Physics3D::~Physics3D() {
    // Components that outlive the system must never reach the freed world.
    for (auto* b : _bodies) b->_body = nullptr;
    for (auto* c : _colliders) { c->_own = nullptr; c->_attached = nullptr; c->_inWorld = false; }
    for (auto* j : _joints) j->_joint = nullptr;
}

// The system is created on first use, so the first component that registers brings the physics
// world into being.
Physics3D& Physics3D::Of(Engine& engine) {
    if (auto* p = engine.GetSystem<Physics3D>()) return *p;
    return engine.AddSystem<Physics3D>(engine);
}

// Null means that the component has no object, its object no scene or the scene no engine; callers
// must check for it.
Physics3D* Physics3D::For(const Component& c) {
    SceneObject* o = c.sceneObject();
    Engine* e = o && o->scene() ? o->scene()->engine() : nullptr;
    return e ? &Of(*e) : nullptr;
}

// ---- registration -------------------------------------------------------------------------------

namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    // Registering twice is harmless: the item keeps its first place in the list.
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
void RemoveKeepOrder(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

// The order matters: the body leaves the world while it still exists, then the raw pointer leaves
// writeOrder, and only the last line frees the record. The caller must clear its own pointer to
// it.
void DropRecord(Physics3D::Impl& impl, Body3D* rec) {
    if (!rec) return;
    if (rec->inWorld) impl.world.removeRigidBody(rec->body.get());
    std::erase(impl.writeOrder, rec);
    std::erase_if(impl.records, [rec](const std::unique_ptr<Body3D>& r) { return r.get() == rec; });
}

// As with DropRecord, the constraint leaves the world before its owner is freed, and null is
// accepted.
void DropJoint(Physics3D::Impl& impl, Joint3D* j) {
    if (!j) return;
    if (j->constraint) impl.world.removeConstraint(j->constraint.get());
    std::erase_if(impl.joints, [j](const std::unique_ptr<Joint3D>& r) { return r.get() == j; });
}

}  // namespace

void Physics3D::Register(Rigidbody& body) {
    AddOnce(_bodies, &body);
    _attachmentsDirty = _orderDirty = true;
}

// Joints must go before the body's record, because their constraints point at the Bullet body that
// DropRecord frees. Attached colliders stay registered but lose their body, and the dirty flag has
// their attachment worked out again.
void Physics3D::Unregister(Rigidbody& body) {
    RemoveKeepOrder(_bodies, &body);
    // Joints on or to this body die with it; they are made again when it comes back.
    for (auto* j : _joints)
        if (j->_joint && body._body && body._body->body &&
            (j->_joint->a == body._body->body.get() || j->_joint->b == body._body->body.get())) {
            DropJoint(*_impl, j->_joint);
            j->_joint = nullptr;
        }
    DropRecord(*_impl, body._body);
    body._body = nullptr;
    for (auto* c : _colliders)
        if (c->_attached == &body) { c->_attached = nullptr; c->_inWorld = false; }
    _attachmentsDirty = _orderDirty = true;
}

void Physics3D::Register(Collider& collider) {
    AddOnce(_colliders, &collider);
    _attachmentsDirty = true;
}

// A collider has a record of its own only when it is not part of a Rigidbody; otherwise _own is
// null and DropRecord does nothing.
void Physics3D::Unregister(Collider& collider) {
    RemoveKeepOrder(_colliders, &collider);
    DropRecord(*_impl, collider._own);
    collider._own = nullptr;
    collider._attached = nullptr;
    collider._inWorld = false;
    uint64_t id = collider.InstanceId();
    // Pairs are keyed by two instance ids, so the collider may be on either side. With its pairs
    // gone, GatherEvents queues no Exit for them; events already queued are left alone.
    std::erase_if(_impl->pairs, [id](const auto& kv) { return kv.first.first == id || kv.first.second == id; });
    _attachmentsDirty = true;
}

void Physics3D::Register(ConfigurableJoint& joint) { AddOnce(_joints, &joint); }

void Physics3D::Unregister(ConfigurableJoint& joint) {
    RemoveKeepOrder(_joints, &joint);
    DropJoint(*_impl, joint._joint);
    joint._joint = nullptr;
}

size_t Physics3D::bodyCount() const { return static_cast<size_t>(_impl->world.getNumCollisionObjects()); }
size_t Physics3D::jointCount() const { return static_cast<size_t>(_impl->world.getNumConstraints()); }
size_t Physics3D::contactCount() const {
    size_t n = 0;
    for (auto& [k, p] : _impl->pairs) n += p.touching ? 1 : 0;
    return n;
}

// ---- layers -------------------------------------------------------------------------------------

static bool ValidLayer(int l) { return l >= 0 && l < 32; }

void Physics3D::IgnoreLayerCollision(int l1, int l2, bool ignore) {
    if (!ValidLayer(l1) || !ValidLayer(l2)) {
        Log::Error("Physics3D.IgnoreLayerCollision: layers must be 0..31, got " + std::to_string(l1) + " and " +
                   std::to_string(l2));
        return;
    }
    // Both directions are written to keep the matrix symmetric: for layers 3 and 5, bit 5 of mask
    // 3 and bit 3 of mask 5 change together. GetIgnoreLayerCollision relies on this and reads only
    // one of them.
    auto set = [&](int a, int b) {
        if (ignore) _layerMasks[a] &= ~(1u << b);
        else _layerMasks[a] |= (1u << b);
    };
    set(l1, l2);
    set(l2, l1);
    // Bodies pick the new masks up when they are added again.
    for (auto& r : _impl->records)
        if (r->inWorld) {
            // Only the world membership ends here; the record and its Bullet body are kept.
            _impl->world.removeRigidBody(r->body.get());
            r->inWorld = false;
        }
}

bool Physics3D::GetIgnoreLayerCollision(int l1, int l2) const {
    if (!ValidLayer(l1) || !ValidLayer(l2)) return false;
    return (_layerMasks[l1] & (1u << l2)) == 0;
}

// ---- stepping -----------------------------------------------------------------------------------

void Physics3D::FixedStep(float dt) { Simulate(dt); }

// Scene and joints are synced before the step so that Bullet works with current poses. Afterwards
// joint projection comes before WriteBack, so that its corrections reach the Transforms too.
void Physics3D::Simulate(float dt) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // steps.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    SyncScene();
    SyncJoints(dt);
    for (auto& r : _impl->records)
        if (r->rigidbody && r->inWorld) {
            // Negative, infinite or NaN drag counts as 0 instead of reaching the damping formula.
            float drag = std::isfinite(r->rigidbody->drag) && r->rigidbody->drag >= 0 ? r->rigidbody->drag : 0.0f;
            float ang = std::isfinite(r->rigidbody->angularDrag) && r->rigidbody->angularDrag >= 0
                            ? r->rigidbody->angularDrag : 0.0f;
            // dt is compared as well because the converted damping depends on it; the same drag
            // needs a new value when the step length changes.
            if (drag != r->appliedDrag || ang != r->appliedAngularDrag || dt != r->appliedDt) {
                // Bullet damps by (1 - d)^dt; the authored drag means v / (1 + dt * drag).
                auto toBullet = [dt](float k) {
                    // For dt 0.02 and drag 5, 1.1 to the power -50 is about 0.0085, so the damping
                    // is about 0.9915. Over the step Bullet keeps 0.0085 to the power 0.02, about
                    // 0.909 of the velocity, which is the wanted 1 / 1.1. The substeps multiply up
                    // to the same factor.
                    return std::clamp(1.0f - std::pow(1.0f + dt * k, -1.0f / dt), 0.0f, 1.0f);
                };
                r->body->setDamping(toBullet(drag), toBullet(ang));
                r->appliedDrag = drag;
                r->appliedAngularDrag = ang;
                r->appliedDt = dt;
            }
        }
    // This must be read right before the step; GatherEvents takes the impact velocity from it.
    for (auto& r : _impl->records) r->velocityBefore = r->body ? r->body->getLinearVelocity() : btVector3(0, 0, 0);
    _impl->world.setGravity(ToBt(gravity));
    _impl->world.getSolverInfo().m_numIterations = std::max(1, solverIterations);
    // At least 1, since n divides dt and a maximum of 0 would switch Bullet to a variable step.
    // With dt 0.02 and 4 substeps, Bullet gets 0.0200002 seconds and steps of 0.005. Without the
    // slack a quotient just below 4 would be cut to 3 steps; the maximum of n rules out a fifth.
    int n = std::clamp(substeps, 1, 16);
    // The small slack makes n whole substeps fit however dt / n rounds.
    _impl->world.stepSimulation(dt * (1.0f + 1e-5f), n, dt / static_cast<float>(n));
    ProjectJoints();
    WriteBack();
    GatherEvents();
}

// Bodies are written from the top of the hierarchy down. Moving a parent's Transform carries its
// children along, so a child written before its parent would be shifted away from its simulated
// pose.
void Physics3D::WriteBack() {
    if (_orderDirty) {
        _impl->writeOrder.clear();
        for (auto& r : _impl->records)
            if (r->rigidbody) _impl->writeOrder.push_back(r.get());
        // The stable sort keeps record order among bodies of equal depth, so the write order is
        // repeatable.
        std::stable_sort(_impl->writeOrder.begin(), _impl->writeOrder.end(),
                         [](const Body3D* a, const Body3D* b) { return a->depth < b->depth; });
        _orderDirty = false;
    }
    for (Body3D* r : _impl->writeOrder) {
        // A kinematic body follows its Transform, so the simulation must not write to it.
        if (!r->inWorld || r->rigidbody->isKinematic) continue;
        btRigidBody* b = r->body.get();
        // Spin above the body's limit is taken off after the step.
        float maxW = r->rigidbody->maxAngularVelocity;
        // A negative, non-finite or huge limit means no cap. Otherwise the spin is scaled and
        // keeps its axis: a speed of 10 with a limit of 7 is multiplied by 0.7.
        if (std::isfinite(maxW) && maxW >= 0.0f && maxW < 1e18f) {
            btVector3 w = b->getAngularVelocity();
            btScalar len = w.length();
            if (len > maxW) b->setAngularVelocity(w * (maxW / len));
        }
        // A sleeping body has not moved, so its Transform is left untouched.
        if (!b->isActive()) continue;
        const btTransform& t = b->getWorldTransform();
        Transform* tr = r->rigidbody->transform();
        tr->SetPosition(FromBt(t.getOrigin()));
        tr->SetRotation(FromBt(t.getRotation()));
    }
    // A separate pass, because the poses are final only once every parent has been written. They
    // are read from the Transforms instead of Bullet, so they include any rounding, and they cover
    // the kinematic and sleeping bodies skipped above.
    for (Body3D* r : _impl->writeOrder) {
        Transform* tr = r->rigidbody->transform();
        r->knownPosition = tr->position();
        r->knownRotation = tr->rotation();
    }
}

// ---- events -------------------------------------------------------------------------------------

void Physics3D::GatherEvents() {
    // Bullet keeps contact points for surfaces that are close but still apart; those with a gap
    // above this do not count as touching.
    constexpr float touchDistance = 0.01f;
    for (auto& [k, p] : _impl->pairs) {
        p.wasTouching = p.touching;
        p.touching = false;
        p.points.clear();
    }
    int n = _impl->dispatcher.getNumManifolds();
    for (int m = 0; m < n; ++m) {
        btPersistentManifold* man = _impl->dispatcher.getManifoldByIndexInternal(m);
        auto* r0 = static_cast<Body3D*>(man->getBody0()->getUserPointer());
        auto* r1 = static_cast<Body3D*>(man->getBody1()->getUserPointer());
        if (!r0 || !r1) continue;
        for (int i = 0; i < man->getNumContacts(); ++i) {
            const btManifoldPoint& pt = man->getContactPoint(i);
            if (pt.getDistance() > touchDistance) continue;
            Collider* c0 = r0->ColliderAt(pt.m_index0);
            Collider* c1 = r1->ColliderAt(pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            // The collider with the lower id is always `a`, whichever body Bullet lists first.
            // With ids 9 and 4 the key is {4, 9}, c1 becomes `a`, and the normal and velocity
            // below are negated to match. Without this a change of Bullet's order would look like
            // a new pair.
            bool flip = c0->InstanceId() > c1->InstanceId();
            PairKey key = flip ? PairKey{c1->InstanceId(), c0->InstanceId()} : PairKey{c0->InstanceId(), c1->InstanceId()};
            TouchingPair3D& pair = _impl->pairs[key];
            if (!pair.a) {
                pair.a = Ref<Collider>(flip ? c1 : c0);
                pair.b = Ref<Collider>(flip ? c0 : c1);
            }
            pair.trigger = c0->isTrigger || c1->isTrigger;
            // Only the pair's first point in a step sets the velocity. An Exit therefore carries
            // the value from the last step that touched, while its list of points is empty.
            if (!pair.touching) {
                // Velocities from before the step: the solver has already stopped the bodies.
                Vector3 rel = FromBt(r1->velocityBefore - r0->velocityBefore);
                pair.relativeVelocity = flip ? -rel : rel;
            }
            pair.touching = true;
            // Bullet's normal points from body 1 towards body 0.
            Vector3 normal = FromBt(pt.m_normalWorldOnB);
            Vector3 point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            // Stored as seen from `a`: the normal points from b to a. MakeCollision turns it round
            // for b.
            pair.points.push_back({point, flip ? -normal : normal, pt.getDistance()});
        }
    }
    for (auto it = _impl->pairs.begin(); it != _impl->pairs.end();) {
        TouchingPair3D& p = it->second;
        if (p.touching || p.wasTouching) {
            ContactEventKind3D kind = p.touching ? (p.wasTouching ? ContactEventKind3D::Stay : ContactEventKind3D::Enter)
                                                 : ContactEventKind3D::Exit;
            // The points are copied into the event before the pair can be erased below.
            _impl->events.push_back({kind, p.trigger, p.a, p.b, p.points, p.relativeVelocity});
        }
        if (!p.touching) it = _impl->pairs.erase(it);
        else ++it;
    }
}

namespace {

// The components that hear about a collider's events: its object's and, when different, its
// body's object's.
void Receivers(Collider& c, std::vector<Ref<Component>>& out) {
    out.clear();
    auto add = [&](SceneObject* o) {
        if (!o) return;
        for (const auto& comp : o->components()) out.emplace_back(comp.get());
    };
    add(c.sceneObject());
    if (Rigidbody* rb = c.attachedRigidbody())
        if (rb->sceneObject() != c.sceneObject()) add(rb->sceneObject());
}

// Points and velocity arrive as seen from the pair's `a`. With flip set, self is `b`, so both the
// normals and the velocity change sign and each side gets the other's velocity minus its own.
Collision MakeCollision(Collider& self, Collider& other, const std::vector<ContactPoint>& points, bool flip,
                        Vector3 relVelocity) {
    Collision c;
    c.thisCollider = Ref<Collider>(&self);
    c.collider = Ref<Collider>(&other);
    c.rigidbody = Ref<Rigidbody>(other.attachedRigidbody());
    c.gameObject = other.sceneObject();
    c.contacts = points;
    if (flip)
        for (auto& p : c.contacts) p.normal = -p.normal;
    c.relativeVelocity = flip ? -relVelocity : relVelocity;
    return c;
}

}  // namespace

void Physics3D::AfterFixedStep() { Dispatch(); }

void Physics3D::Dispatch() {
    // A callback that leads back here returns at once, so deliveries never nest.
    if (_dispatching) return;
    _dispatching = true;
    std::vector<ContactEvent3D> events;
    // The swap empties the shared queue before any callback runs. Events queued during delivery
    // wait for the next Dispatch and cannot invalidate the list being walked.
    events.swap(_impl->events);
    std::vector<Ref<Component>> receivers;
    for (auto& e : events) {
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? e.a.get() : e.b.get();
            Collider* other = side == 0 ? e.b.get() : e.a.get();
            if (!self || !other) continue;
            Receivers(*self, receivers);
            Collision col;
            if (!e.trigger) col = MakeCollision(*self, *other, e.points, side == 1, e.relativeVelocity);
            for (auto& ref : receivers) {
                Component* comp = ref.get();
                // Checked right before each call, since an earlier callback may have destroyed or
                // disabled this receiver.
                if (!comp || !comp->isActiveAndEnabled()) continue;
                // Fetched again for every receiver, because the previous callback may have
                // destroyed the other collider; the remaining receivers of this side are then
                // skipped.
                other = side == 0 ? e.b.get() : e.a.get();
                if (!other) break;
                if (e.trigger) {
                    if (e.kind == ContactEventKind3D::Enter) comp->OnTriggerEnter(*other);
                    else if (e.kind == ContactEventKind3D::Stay) comp->OnTriggerStay(*other);
                    else comp->OnTriggerExit(*other);
                } else {
                    if (e.kind == ContactEventKind3D::Enter) comp->OnCollisionEnter(col);
                    else if (e.kind == ContactEventKind3D::Stay) comp->OnCollisionStay(col);
                    else comp->OnCollisionExit(col);
                }
            }
        }
    }
    _dispatching = false;
}

// ---- queries ------------------------------------------------------------------------------------

namespace {

// Turns Bullet's ray results into RaycastHits. The fraction returned tells Bullet how far the ray
// still reaches, so returning it unchanged ignores a hit without shortening the ray.
struct RayCollector : btCollisionWorld::RayResultCallback {
    RayCollector(btVector3 from, btVector3 to, int mask, bool hitTriggers, bool all)
        : from(from), to(to), mask(mask), hitTriggers(hitTriggers), all(all) {}
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        auto* rec = static_cast<Body3D*>(r.m_collisionObject->getUserPointer());
        if (!rec) return m_closestHitFraction;
        int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_shapePart : 0;
        Collider* c = rec->ColliderAt(part);
        if (!c || (c->isTrigger && !hitTriggers)) return m_closestHitFraction;
        int layer = c->sceneObject()->layer;
        // The mask has one bit per layer: layer 5 is hit only when bit 32 is set. The range test
        // comes first because shifting by a negative or too large layer is undefined.
        if (layer < 0 || layer > 31 || !(static_cast<uint32_t>(mask) & (1u << layer))) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                              : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit hit;
        hit.collider = Ref<Collider>(c);
        hit.rigidbody = Ref<Rigidbody>(c->attachedRigidbody());
        hit.point = FromBt(from.lerp(to, r.m_hitFraction));
        hit.normal = FromBt(normal.normalized());
        // The fraction runs from 0 at the origin to 1 at the end, so 0.25 on a ray of 40 is a
        // distance of 10.
        hit.distance = r.m_hitFraction * (to - from).length();
        m_collisionObject = r.m_collisionObject;
        // The reach stays at full length here, so colliders behind this one are still reported.
        if (all) {
            hits.push_back(hit);
            return m_closestHitFraction;
        }
        if (hits.empty()) hits.push_back(hit);
        else if (hit.distance < hits[0].distance) hits[0] = hit;
        // Shortening the reach lets Bullet skip whatever lies farther away than the nearest hit so
        // far.
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
    btVector3 from, to;
    int mask;
    bool hitTriggers, all;
    std::vector<RaycastHit> hits;
};

}  // namespace

std::vector<RaycastHit> Physics3D::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
    // Objects may have moved since the last step, so the ray must see their current poses.
    SyncScene();
    float len = direction.Magnitude();
    // The comparisons reject NaN as well as zero. An infinite maxDistance passes and is replaced
    // below.
    if (!(len > 1e-12f) || !std::isfinite(len) || !(maxDistance > 0.0f)) return {};
    // Bullet casts segments; an endless ray is a very long one.
    float dist = std::isfinite(maxDistance) ? maxDistance : 1e6f;
    // The direction need not have unit length: with length 2 and distance 10 it is multiplied by
    // 5.
    Vector3 to = origin + direction * (dist / len);
    RayCollector cb(ToBt(origin), ToBt(to), layerMask, queriesHitTriggers, true);
    _impl->world.rayTest(cb.from, cb.to, cb);
    // Bullet reports hits in no particular order of distance, so the nearest is brought to the
    // front here.
    std::sort(cb.hits.begin(), cb.hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return cb.hits;
}

bool Physics3D::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
    SyncScene();
    // Cleared before the early exits, so a false result never leaves an old hit behind.
    hit = {};
    float len = direction.Magnitude();
    if (!(len > 1e-12f) || !std::isfinite(len) || !(maxDistance > 0.0f)) return false;
    float dist = std::isfinite(maxDistance) ? maxDistance : 1e6f;
    Vector3 to = origin + direction * (dist / len);
    RayCollector cb(ToBt(origin), ToBt(to), layerMask, queriesHitTriggers, false);
    _impl->world.rayTest(cb.from, cb.to, cb);
    if (cb.hits.empty()) return false;
    hit = cb.hits[0];
    return true;
}

}  // namespace eng
