#include "engine/physics2d/Physics2D.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Physics2DImpl.h"

namespace eng {

Physics2D::Impl::Impl(Physics2D& o) : owner(o), world(b2Vec2(0.0f, -9.81f)) {
    world.SetContactListener(this);
    world.SetContactFilter(this);
    world.SetDestructionListener(this);
    b2BodyDef def;
    ground = world.CreateBody(&def);
}

Physics2D::Impl::~Impl() {
    // Contacts destroyed with the world must not call back into a half-destroyed owner.
    world.SetContactListener(nullptr);
    world.SetDestructionListener(nullptr);
}

Physics2D::Physics2D() : _impl(std::make_unique<Impl>(*this)) {
    std::fill(std::begin(_layerMasks), std::end(_layerMasks), 0xFFFFFFFFu);
}

Physics2D::~Physics2D() {
    // Components normally leave before the system; detach any that did not so they never touch
    // the freed world.
    for (auto* b : _bodies) { b->_body = nullptr; b->_world = nullptr; }
    for (auto* c : _colliders) { c->_fixtures.clear(); c->_body = nullptr; c->_ownStaticBody = nullptr; c->_world = nullptr; }
    for (auto* j : _joints) { j->_joint = nullptr; j->_world = nullptr; }
}

Physics2D& Physics2D::Of(Engine& engine) {
    if (auto* p = engine.GetSystem<Physics2D>()) return *p;
    return engine.AddSystem<Physics2D>();
}

Physics2D* Physics2D::For(const Component& c) {
    SceneObject* o = c.sceneObject();
    Engine* e = o && o->scene() ? o->scene()->engine() : nullptr;
    return e ? &Of(*e) : nullptr;
}

// ---- registration -------------------------------------------------------------------------------

template <class T>
static void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
static void RemoveKeepOrder(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

void Physics2D::Register(Rigidbody2D& body) {
    AddOnce(_bodies, &body);
    body._world = this;
    body.CreateBody(*this);
    _attachmentsDirty = true;
}

void Physics2D::Unregister(Rigidbody2D& body) {
    RemoveKeepOrder(_bodies, &body);
    // Its fixtures die with the b2Body; the colliders find their new body at the next sync.
    for (auto* c : _colliders)
        if (c->_attached == &body) {
            c->_fixtures.clear();
            c->_body = nullptr;
            c->_attached = nullptr;
            c->_needsBuild = true;
        }
    for (auto* j : _joints)
        if (j->_builtOwn == &body || j->_builtConnected == &body) j->_joint = nullptr;  // Box2D frees it
    body.DestroyBody();
    body._world = nullptr;
    _attachmentsDirty = true;
}

void Physics2D::Register(Collider2D& collider) {
    AddOnce(_colliders, &collider);
    collider._world = this;
    collider._needsBuild = true;
    _attachmentsDirty = true;
}

void Physics2D::Unregister(Collider2D& collider) {
    RemoveKeepOrder(_colliders, &collider);
    collider.DestroyFixtures();
    collider._attached = nullptr;
    collider._world = nullptr;
    // Ignore entries die with the collider (ids are never reused, this only keeps the set small).
    uint64_t id = collider.InstanceId();
    std::erase_if(_impl->ignored, [id](const PairKey& k) { return k.first == id || k.second == id; });
}

void Physics2D::Register(Joint2D& joint) {
    AddOnce(_joints, &joint);
    joint._world = this;
}

void Physics2D::Unregister(Joint2D& joint) {
    RemoveKeepOrder(_joints, &joint);
    joint.DestroyJoint();
    joint._world = nullptr;
}

size_t Physics2D::bodyCount() const { return static_cast<size_t>(_impl->world.GetBodyCount()) - 1; }

size_t Physics2D::contactCount() const {
    size_t n = 0;
    for (auto& [key, p] : _impl->pairs) n += p.contacts.empty() ? 0 : 1;
    return n;
}

// ---- filtering ----------------------------------------------------------------------------------

void Physics2D::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
    PairKey k = KeyOf(a, b);
    if (ignore) _impl->ignored.insert(k);
    else _impl->ignored.erase(k);
    // Refilter makes Box2D ask the filter again: an ignored contact ends, a resumed one can begin.
    for (b2Fixture* f : a._fixtures) f->Refilter();
    for (b2Fixture* f : b._fixtures) f->Refilter();
}

bool Physics2D::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) const {
    return _impl->ignored.count(KeyOf(a, b)) != 0;
}

static bool ValidLayer(int l) { return l >= 0 && l < 32; }

void Physics2D::IgnoreLayerCollision(int l1, int l2, bool ignore) {
    if (!ValidLayer(l1) || !ValidLayer(l2)) {
        Log::Error("[Physics2D.IgnoreLayerCollision] layers must be 0..31, got " + std::to_string(l1) +
                   " and " + std::to_string(l2));
        return;
    }
    if (ignore) {
        _layerMasks[l1] &= ~(1u << l2);
        _layerMasks[l2] &= ~(1u << l1);
    } else {
        _layerMasks[l1] |= 1u << l2;
        _layerMasks[l2] |= 1u << l1;
    }
    for (auto* c : _colliders)
        if (c->_builtLayer == l1 || c->_builtLayer == l2)
            for (b2Fixture* f : c->_fixtures) f->Refilter();
}

bool Physics2D::GetIgnoreLayerCollision(int l1, int l2) const {
    if (!ValidLayer(l1) || !ValidLayer(l2)) return false;
    return (_layerMasks[l1] & (1u << l2)) == 0;
}

bool Physics2D::Impl::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b || a == b) return false;
    int la = a->sceneObject()->layer, lb = b->sceneObject()->layer;
    if (ValidLayer(la) && ValidLayer(lb) && (owner._layerMasks[la] & (1u << lb)) == 0) return false;
    return ignored.count(KeyOf(*a, *b)) == 0;
}

void Physics2D::Impl::SayGoodbye(b2Joint* joint) {
    // Box2D frees joints with their bodies; forget the pointer so it is rebuilt or left alone.
    if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) j->_joint = nullptr;
}

// ---- contacts -----------------------------------------------------------------------------------

void ReadContactPoints(b2Contact* contact, bool flip, std::vector<ContactPoint2D>& out) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    int n = contact->GetManifold()->pointCount;
    b2Vec2 normal = flip ? -wm.normal : wm.normal;
    for (int i = 0; i < n; ++i) {
        ContactPoint2D p;
        p.point = FromB2(wm.points[i]);
        p.normal = FromB2(normal);
        p.separation = wm.separations[i];
        out.push_back(std::move(p));
    }
}

static Vector2 VelocityAt(const b2Body* body, b2Vec2 point) {
    return body ? FromB2(body->GetLinearVelocityFromWorldPoint(point)) : Vector2{};
}

void Physics2D::Impl::BeginContact(b2Contact* contact) {
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb) return;
    bool flip = ca->InstanceId() > cb->InstanceId();
    if (flip) std::swap(ca, cb);
    TouchingPair& p = pairs[KeyOf(*ca, *cb)];
    if (!p.a) {
        p.a = ca;
        p.b = cb;
    }
    p.ra = ca->attachedRigidbody();
    p.rb = cb->attachedRigidbody();
    bool first = p.contacts.empty();
    p.contacts.push_back(contact);
    if (first && !p.wasTouching) {
        p.began = true;
        p.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        p.beginPoints.clear();
        ReadContactPoints(contact, flip, p.beginPoints);
        b2Vec2 at = p.beginPoints.empty() ? contact->GetFixtureA()->GetBody()->GetWorldCenter()
                                          : ToB2(p.beginPoints[0].point);
        const b2Body* bodyA = contact->GetFixtureA()->GetBody();
        const b2Body* bodyB = contact->GetFixtureB()->GetBody();
        if (flip) std::swap(bodyA, bodyB);
        p.relativeVelocity = VelocityAt(bodyB, at) - VelocityAt(bodyA, at);
    }
}

void Physics2D::Impl::EndContact(b2Contact* contact) {
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb) return;
    auto it = pairs.find(KeyOf(*ca, *cb));
    if (it == pairs.end()) return;
    std::erase(it->second.contacts, contact);
}

// Turns the touching state at the end of a step into enter / stay / exit events.
void Physics2D::GatherEvents() {
    auto& pairs = _impl->pairs;
    for (auto it = pairs.begin(); it != pairs.end();) {
        TouchingPair& p = it->second;
        bool now = !p.contacts.empty();
        auto emit = [&](ContactEventKind kind, bool withPoints) {
            if (_impl->eventCount == _impl->events.size()) _impl->events.emplace_back();
            ContactEvent& e = _impl->events[_impl->eventCount++];
            e.kind = kind;
            e.trigger = p.trigger;
            e.a = p.a;
            e.b = p.b;
            e.ra = p.ra;
            e.rb = p.rb;
            e.points.clear();
            e.relativeVelocity = p.relativeVelocity;
            if (withPoints && !p.trigger) {
                if (now) {
                    for (b2Contact* c : p.contacts)
                        ReadContactPoints(c, ColliderOf(c->GetFixtureA()) != p.a.get(), e.points);
                } else {
                    e.points = p.beginPoints;
                }
            }
        };
        if (p.began || (!p.wasTouching && now)) {
            emit(ContactEventKind::Enter, true);
            if (!now) emit(ContactEventKind::Exit, false);
        } else if (p.wasTouching && now) {
            emit(ContactEventKind::Stay, true);
        } else if (p.wasTouching && !now) {
            emit(ContactEventKind::Exit, false);
        }
        p.began = false;
        p.wasTouching = now;
        if (!now) it = pairs.erase(it);
        else ++it;
    }
}

// ---- stepping -----------------------------------------------------------------------------------

void Physics2D::SyncScene() {
    if (_impl->world.IsLocked()) return;
    SyncBodies();
    SyncColliders();
    SyncJoints();
}

void Physics2D::Simulate(float dt) {
    if (!(dt > 0.0f)) return;
    SyncScene();
    // Kinematic moves become the velocity that gets there in this step.
    for (Rigidbody2D* rb : _bodies) {
        b2Body* b = rb->_body;
        if (!b || b->GetType() != b2_kinematicBody) continue;
        if (rb->_hasMoveTarget) b->SetLinearVelocity(ToB2((rb->_moveTarget - FromB2(b->GetPosition())) / dt));
        if (rb->_hasRotationTarget)
            b->SetAngularVelocity((rb->_rotationTarget * 0.017453292519943295f - b->GetAngle()) / dt);
    }
    _impl->world.SetGravity(ToB2(gravity));
    _impl->world.Step(dt, std::max(1, velocityIterations), std::max(1, positionIterations));
    WriteBack();
    BreakJoints(dt);
    GatherEvents();
}

void Physics2D::FixedStep(float dt) { Simulate(dt); }

void Physics2D::AfterFixedStep() { Dispatch(); }

namespace {

// The components that hear about a collider: those on its object and, when the body sits on
// another object, those on the body's object. Copied first: callbacks may add components.
void Receivers(Collider2D* c, std::vector<Ref<Component>>& out) {
    out.clear();
    if (!c) return;
    auto add = [&](SceneObject* o) {
        for (auto& comp : o->components()) out.emplace_back(comp.get());
    };
    add(c->sceneObject());
    if (Rigidbody2D* rb = c->attachedRigidbody(); rb && rb->sceneObject() != c->sceneObject())
        add(rb->sceneObject());
}

template <class F>
void Guard(Component& c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(e, c.TypeName() + "." + what);
    } catch (...) {
        Log::Exception("unknown", "non-standard exception", c.TypeName() + "." + what);
    }
}

// `receivers` and `col` are scratch kept by the caller (reused between deliveries).
void DeliverSide(const ContactEvent& e, bool sideA, std::vector<Ref<Component>>& receivers, Collision2D& col) {
    Collider2D* own = (sideA ? e.a : e.b).get();
    Collider2D* other = (sideA ? e.b : e.a).get();
    // Without both colliders there is nothing to name as the other party.
    if (!own || !other) return;
    col.contacts.clear();
    col.collider = nullptr;
    col.otherCollider = nullptr;
    col.rigidbody = nullptr;
    col.otherRigidbody = nullptr;
    col.relativeVelocity = {};
    if (!e.trigger) {
        col.collider = other;
        col.otherCollider = own;
        col.rigidbody = sideA ? e.rb : e.ra;
        col.otherRigidbody = sideA ? e.ra : e.rb;
        col.relativeVelocity = sideA ? e.relativeVelocity : e.relativeVelocity * -1.0f;
        for (const ContactPoint2D& p : e.points) {
            ContactPoint2D q = p;
            // Stored from a's side (normal a -> b); the receiver sees it pointing at itself.
            q.normal = sideA ? p.normal * -1.0f : p.normal;
            q.collider = col.collider;
            q.otherCollider = col.otherCollider;
            q.rigidbody = col.rigidbody;
            q.otherRigidbody = col.otherRigidbody;
            col.contacts.push_back(std::move(q));
        }
    }
    Receivers(own, receivers);
    for (auto& ref : receivers) {
        Component* c = ref.get();
        Collider2D* o = (sideA ? e.b : e.a).get();
        if (!c || !o || !c->isActiveAndEnabled() || c->IsDestroyRequested()) continue;
        switch (e.kind) {
            case ContactEventKind::Enter:
                if (e.trigger) Guard(*c, "OnTriggerEnter2D", [&] { c->OnTriggerEnter2D(*o); });
                else Guard(*c, "OnCollisionEnter2D", [&] { c->OnCollisionEnter2D(col); });
                break;
            case ContactEventKind::Stay:
                if (e.trigger) Guard(*c, "OnTriggerStay2D", [&] { c->OnTriggerStay2D(*o); });
                else Guard(*c, "OnCollisionStay2D", [&] { c->OnCollisionStay2D(col); });
                break;
            case ContactEventKind::Exit:
                if (e.trigger) Guard(*c, "OnTriggerExit2D", [&] { c->OnTriggerExit2D(*o); });
                else Guard(*c, "OnCollisionExit2D", [&] { c->OnCollisionExit2D(col); });
                break;
        }
    }
}

}  // namespace

void Physics2D::Dispatch() {
    if (_dispatching) return;
    _dispatching = true;
    // Taken out first: callbacks may end contacts (disable, destroy) and so queue new events.
    std::swap(_impl->events, _impl->dispatching);
    const size_t count = _impl->eventCount;
    _impl->eventCount = 0;
    for (size_t i = 0; i < count; ++i) {
        const ContactEvent& e = _impl->dispatching[i];
        DeliverSide(e, true, _impl->receivers, _impl->collision);
        DeliverSide(e, false, _impl->receivers, _impl->collision);
    }
    auto broken = std::move(_impl->brokenJoints);
    _impl->brokenJoints.clear();
    for (auto& jr : broken) {
        Joint2D* j = jr.get();
        if (!j) continue;
        std::vector<Ref<Component>> comps;
        for (auto& comp : j->sceneObject()->components()) comps.emplace_back(comp.get());
        for (auto& ref : comps) {
            Component* c = ref.get();
            Joint2D* jj = jr.get();
            if (!c || !jj || !c->isActiveAndEnabled()) continue;
            Guard(*c, "OnJointBreak2D", [&] { c->OnJointBreak2D(*jj); });
        }
        if (Joint2D* jj = jr.get(); jj && jj->sceneObject())
            jj->sceneObject()->scene()->Destroy(jj);
    }
    _dispatching = false;
}

// ---- small shared helpers ----------------------------------------------------------------------

SceneObject* Collision2D::gameObject() const {
    Collider2D* c = collider.get();
    return c ? c->sceneObject() : nullptr;
}

Transform* Collision2D::transform() const {
    SceneObject* o = gameObject();
    return o ? o->transform() : nullptr;
}

Transform* RaycastHit2D::transform() const {
    Collider2D* c = collider.get();
    return c ? c->transform() : nullptr;
}

}  // namespace eng
