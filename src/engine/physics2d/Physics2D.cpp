/*
 * Runs the 2D physics of an engine on a Box2D world. Bodies, colliders and joints register
 * themselves here, and Simulate brings the world in line with them, steps it and writes the
 * results back. While the world steps, the Box2D contact callbacks just record touching fixtures
 * in a table keyed by collider pair; GatherEvents then compares each pair with its state after the
 * previous step and queues enter, stay and exit events. Component callbacks run later, from
 * Dispatch, when the world is no longer locked and they may change the scene.
 */
#include "engine/physics2d/Physics2D.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Physics2DImpl.h"

namespace eng {

// The ground body is static, has no fixtures and serves as the other end of joints without a
// connected body; bodyCount leaves it out. The gravity given here lasts until Simulate sets the
// public field's value.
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

Physics2D::Physics2D(Engine& engine) : _engine(engine), _impl(std::make_unique<Impl>(*this)) {
    // All bits set: each layer collides with each other one until IgnoreLayerCollision clears a
    // bit.
    std::fill(std::begin(_layerMasks), std::end(_layerMasks), 0xFFFFFFFFu);
}

Physics2D::~Physics2D() {
    // Components normally leave before the system; detach any that did not so they never touch
    // the freed world.
    for (auto* b : _bodies) { b->_body = nullptr; b->_world = nullptr; }
    // The pointers are just dropped, with no call into Box2D. _impl is a member and outlives this
    // body, and its world then frees the bodies, fixtures and joints together.
    for (auto* c : _colliders) { c->_fixtures.clear(); c->_body = nullptr; c->_ownStaticBody = nullptr; c->_world = nullptr; }
    for (auto* j : _joints) { j->_joint = nullptr; j->_world = nullptr; }
}

// Creates the system on first use, so an engine gets a physics world as soon as something asks for
// one.
Physics2D& Physics2D::Of(Engine& engine) {
    if (auto* p = engine.GetSystem<Physics2D>()) return *p;
    return engine.AddSystem<Physics2D>(engine);
}

// Going: callers move to engine()

Physics2D* Physics2D::For(const Component& c) {
    // Null for a component that has no object, or whose object is in no scene or in a scene
    // without an engine.
    SceneObject* o = c.sceneObject();
    Engine* e = o && o->scene() ? o->scene()->engine() : nullptr;
    return e ? &Of(*e) : nullptr;
}

// ---- registration -------------------------------------------------------------------------------

template <class T>
static void AddOnce(std::vector<T*>& list, T* item) {
    // Registering twice leaves one entry at its first place; a duplicate would be handled twice in
    // each walk and survive Unregister, which removes one.
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
// Erases in place instead of swapping with the last entry, so the remaining items are still
// visited in registration order. An item that is not in the list is ignored.
template <class T>
static void RemoveKeepOrder(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

// Colliders may now have a nearer body than before, so the attachments are marked for another look
// at the next sync.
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
            // The fixtures are forgotten before DestroyBody frees them, so no collider is left
            // holding a dangling pointer.
            c->_fixtures.clear();
            c->_body = nullptr;
            c->_attached = nullptr;
            c->_needsBuild = true;
            // Tells GatherEvents that its cached callback masks may be stale, since the collider
            // no longer counts the body's object among its listeners.
            ++_impl->attachGeneration;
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

// The fixtures go while _world is still set. The contacts that end with them stay behind as pairs
// without contacts, from which the next GatherEvents makes the exits.
void Physics2D::Unregister(Collider2D& collider) {
    RemoveKeepOrder(_colliders, &collider);
    collider.DestroyFixtures();
    collider._attached = nullptr;
    ++_impl->attachGeneration;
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

// Minus one for the ground body. Colliders with a static body of their own count too: two
// rigidbodies and one such collider give 3.
size_t Physics2D::bodyCount() const { return static_cast<size_t>(_impl->world.GetBodyCount()) - 1; }

size_t Physics2D::contactCount() const {
    size_t n = 0;
    // Counts collider pairs, not Box2D contacts, so two capsules touching through several pieces
    // count once. A live pair without contacts has ended but has not been gathered yet.
    for (const TouchingPair& p : _impl->pairs.slots()) n += p.live && !p.contacts.empty() ? 1 : 0;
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

// Both masks are kept symmetric so that ShouldCollide can look at one alone. Ignoring 3 and 5
// clears bit 5 of mask 3 and bit 3 of mask 5.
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
    // Contacts that exist already are not filtered again by themselves. Just the colliders built
    // on one of the two layers can be affected.
    for (auto* c : _colliders)
        if (c->_builtLayer == l1 || c->_builtLayer == l2)
            for (b2Fixture* f : c->_fixtures) f->Refilter();
}

bool Physics2D::GetIgnoreLayerCollision(int l1, int l2) const {
    if (!ValidLayer(l1) || !ValidLayer(l2)) return false;
    return (_layerMasks[l1] & (1u << l2)) == 0;
}

// Box2D asks this before it makes a contact and again after Refilter. Pieces of one collider never
// collide with each other, which matters for shapes built from several fixtures.
bool Physics2D::Impl::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b || a == b) return false;
    int la = a->sceneObject()->layer, lb = b->sceneObject()->layer;
    // A layer outside 0..31 has no mask and skips this test, in line with GetIgnoreLayerCollision,
    // which answers false for it.
    if (ValidLayer(la) && ValidLayer(lb) && (owner._layerMasks[la] & (1u << lb)) == 0) return false;
    return ignored.count(KeyOf(*a, *b)) == 0;
}

void Physics2D::Impl::SayGoodbye(b2Joint* joint) {
    // Box2D frees joints with their bodies; forget the pointer so it is rebuilt or left alone.
    if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) j->_joint = nullptr;
}

// ---- touching pairs -----------------------------------------------------------------------------

size_t PairTable::Bucket(PairKey key) const {
    // The multiplications carry differences between ids into the high bits, and the shift below
    // folds these back down, because the mask keeps just the low bits: 6 of them for an index of
    // 64. The index must not be empty and its size must be a power of two.
    uint64_t h = key.first * 0x9E3779B97F4A7C15ull ^ (key.second + 0x632BE59BD9B4E019ull) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
    return static_cast<size_t>(h) & (_index.size() - 1);
}

// Open addressing with linear probing. An index entry holds the slot number plus one, so 0 means
// empty and ends the search. The probe always meets an empty entry because Get keeps the index at
// most half full.
TouchingPair* PairTable::Find(PairKey key) {
    if (_index.empty()) return nullptr;
    for (size_t i = Bucket(key);; i = (i + 1) & (_index.size() - 1)) {
        uint32_t slot = _index[i];
        if (slot == 0) return nullptr;
        if (_slots[slot - 1].key == key) return &_slots[slot - 1];
    }
}

void PairTable::Grow() {
    // Starts at 64 and doubles, which keeps the size a power of two as Bucket requires. Only the
    // index is rebuilt; the pairs stay in their slots.
    _index.assign(std::max<size_t>(64, _index.size() * 2), 0);
    for (size_t s = 0; s < _slots.size(); ++s) {
        if (!_slots[s].live) continue;
        size_t i = Bucket(_slots[s].key);
        while (_index[i] != 0) i = (i + 1) & (_index.size() - 1);
        _index[i] = static_cast<uint32_t>(s + 1);
    }
}

// Finds the pair or adds a fresh one. The reference holds until a later Get has to append a slot,
// which may move the storage.
TouchingPair& PairTable::Get(PairKey key) {
    if (TouchingPair* p = Find(key)) return *p;
    // Grows before the index would be more than half full: with 64 entries the 33rd pair gives 66
    // > 64 and doubles it to 128. An empty index also grows here, before Bucket is used.
    if ((_size + 1) * 2 > _index.size()) Grow();
    uint32_t slot;
    // A reused slot had its refs and lists cleared by Erase, so only the flags and the key are set
    // below; its vectors still have their room.
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = static_cast<uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    TouchingPair& p = _slots[slot];
    p.key = key;
    p.live = true;
    p.trigger = p.wasTouching = p.began = p.beginRead = false;
    p.relativeVelocity = {};
    p.heardGeneration = 0;
    size_t i = Bucket(key);
    while (_index[i] != 0) i = (i + 1) & (_index.size() - 1);
    _index[i] = slot + 1;
    ++_size;
    return p;
}

// The pair must be in the table, or the search for its index entry would not end. Only the index
// entry is removed and the slot is marked free, so GatherEvents can erase while it walks the
// slots.
void PairTable::Erase(TouchingPair& p) {
    uint32_t slot = static_cast<uint32_t>(&p - _slots.data());
    const size_t mask = _index.size() - 1;
    size_t i = Bucket(p.key);
    while (_index[i] != slot + 1) i = (i + 1) & mask;
    // Backward shift: pull later entries of the probe run into the hole when their home allows it.
    for (size_t j = (i + 1) & mask; _index[j] != 0; j = (j + 1) & mask) {
        size_t home = Bucket(_slots[_index[j] - 1].key);
        // An entry may move to hole i unless its home lies after i on the way to j, where a search
        // would start past the hole. With i = 5 and j = 7, home 5 moves and home 6 stays. Wrapped
        // round an index of 64, with i = 62 and j = 1, home 60 moves while 63 and 0 stay.
        bool movable = i <= j ? (home <= i || home > j) : (home <= i && home > j);
        if (movable) {
            _index[i] = _index[j];
            i = j;
        }
    }
    // The last hole becomes a true empty entry, so no deleted markers pile up and Find can stop at
    // the first 0.
    _index[i] = 0;
    p.a.Reset();
    p.b.Reset();
    p.ra.Reset();
    p.rb.Reset();
    p.contacts.clear();
    p.beginPoints.clear();
    p.rawA = p.rawB = nullptr;
    p.live = false;
    _free.push_back(slot);
    --_size;
}

// ---- contacts -----------------------------------------------------------------------------------

void ReadContactPoints(b2Contact* contact, bool flip, std::vector<ContactPoint2D>& out) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    int n = contact->GetManifold()->pointCount;
    // Box2D's normal runs from fixture A to fixture B. The caller sets flip when the pair's a owns
    // fixture B, so stored normals run from a to b. Points are appended, and their collider refs
    // stay empty until DeliverSide fills them.
    b2Vec2 normal = flip ? -wm.normal : wm.normal;
    for (int i = 0; i < n; ++i) {
        ContactPoint2D p;
        p.point = FromB2(wm.points[i]);
        p.normal = FromB2(normal);
        p.separation = wm.separations[i];
        out.push_back(p);
    }
}

static Vector2 VelocityAt(const b2Body* body, b2Vec2 point) {
    return body ? FromB2(body->GetLinearVelocityFromWorldPoint(point)) : Vector2{};
}

void Physics2D::Impl::BeginContact(b2Contact* contact) {
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb) return;
    // Box2D may name the two fixtures in either order. Sorting by id fixes which collider is a, on
    // which stored normals and velocities depend.
    bool flip = ca->InstanceId() > cb->InstanceId();
    if (flip) std::swap(ca, cb);
    TouchingPair& p = pairs.Get(KeyOf(*ca, *cb));
    if (!p.a) {
        p.a = ca;
        p.b = cb;
    }
    // Plain pointers for use while a contact exists, when both colliders still have fixtures. Once
    // the touch has ended, GatherEvents goes through the refs, which turn null with their object.
    p.rawA = ca;
    p.rawB = cb;
    p.heardGeneration = 0;
    p.ra = ca->attachedRigidbody();
    p.rb = cb->attachedRigidbody();
    // A pair can hold several contacts, one for each two touching fixtures. A capsule of three
    // pieces lying on a box may add three, yet only the first begins the touch.
    bool first = p.contacts.empty();
    p.contacts.push_back(contact);
    // When wasTouching is set, the contacts were lost and regained between two gatherings; that
    // counts as one continuing touch and gives no second enter.
    if (first && !p.wasTouching) {
        p.began = true;
        p.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        p.beginPoints.clear();
        p.relativeVelocity = {};
        p.beginRead = false;
        // Triggers report neither; for collisions only when someone will hear of them.
        constexpr uint8_t kCollision =
            Component::kCollisionEnter2D | Component::kCollisionStay2D | Component::kCollisionExit2D;
        // Read now because the solver is about to change the velocities; by GatherEvents the
        // impact speed would be gone.
        if (!p.trigger && ((Heard(ca) | Heard(cb)) & kCollision)) ReadBegin(p, contact);
    }
}

void Physics2D::Impl::ReadBegin(TouchingPair& p, b2Contact* contact) {
    bool flip = ColliderOf(contact->GetFixtureA()) != p.a.get();
    p.beginPoints.clear();
    ReadContactPoints(contact, flip, p.beginPoints);
    // Without contact points the velocities are taken at the centre of fixture A's body instead.
    b2Vec2 at = p.beginPoints.empty() ? contact->GetFixtureA()->GetBody()->GetWorldCenter()
                                      : ToB2(p.beginPoints[0].point);
    const b2Body* bodyA = contact->GetFixtureA()->GetBody();
    const b2Body* bodyB = contact->GetFixtureB()->GetBody();
    if (flip) std::swap(bodyA, bodyB);
    // Stored as b's velocity minus a's. With a at rest and b falling at (0, -3), a's side is given
    // (0, -3) and b's side, negated in DeliverSide, (0, 3).
    p.relativeVelocity = VelocityAt(bodyB, at) - VelocityAt(bodyA, at);
    p.beginRead = true;
}

uint8_t Physics2D::Impl::Heard(Collider2D* c) {
    if (!c) return 0;
    // Walking the components every step would cost more than the rest of our step: the mask holds
    // until a component is created, a callback found unheard, or the collider moves to another body.
    const uint64_t epoch = Component::contactCallbacksEpoch();
    if (c->_heardEpoch == epoch && c->_heardBody == c->_attached) return c->_heard;
    uint8_t heard = 0;
    auto add = [&](SceneObject* o) {
        // A set bit means the callback may be handled: a component that has not yet been found to
        // ignore it counts as a listener.
        for (auto& comp : o->components()) heard |= static_cast<uint8_t>(~comp->unheardContacts2D());
    };
    add(c->sceneObject());
    // Looks at the same objects as Receivers, so an event is not dropped while a component on the
    // body's object could handle it.
    if (Rigidbody2D* rb = c->attachedRigidbody(); rb && rb->sceneObject() != c->sceneObject()) add(rb->sceneObject());
    c->_heardEpoch = epoch;
    c->_heardBody = c->_attached;
    c->_heard = heard;
    return heard;
}

void Physics2D::Impl::EndContact(b2Contact* contact) {
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    // BeginContact sorts the colliders before making the key and this does not, so KeyOf has to
    // give the same key for either order. The pair itself stays, for GatherEvents to report the
    // exit.
    if (!ca || !cb) return;
    if (TouchingPair* p = pairs.Find(KeyOf(*ca, *cb))) std::erase(p->contacts, contact);
}

namespace {

uint8_t CallbackBit(ContactEventKind kind, bool trigger) {
    switch (kind) {
        case ContactEventKind::Enter: return trigger ? Component::kTriggerEnter2D : Component::kCollisionEnter2D;
        case ContactEventKind::Stay: return trigger ? Component::kTriggerStay2D : Component::kCollisionStay2D;
        default: return trigger ? Component::kTriggerExit2D : Component::kCollisionExit2D;
    }
}

}  // namespace

// Turns the touching state at the end of a step into enter / stay / exit events, for the callbacks
// some component of either object handles; they are dispatched in the order of the pairs' keys.
void Physics2D::GatherEvents() {
    ContactEvents& out = _impl->events;
    // Events of earlier steps may still await Dispatch. Only those added from here on are sorted,
    // so steps stay in sequence.
    const size_t first = out.events.size();
    for (TouchingPair& p : _impl->pairs.slots()) {
        if (!p.live) continue;
        bool now = !p.contacts.empty();
        auto emit = [&](ContactEventKind kind, bool withPoints) {
            uint8_t heard;
            // The mask is cached in the pair while it touches, so a resting contact costs two
            // comparisons per step. After the end the refs are used, and a destroyed collider adds
            // no listeners.
            if (now) {
                const uint64_t epoch = Component::contactCallbacksEpoch();
                if (p.heardEpoch != epoch || p.heardGeneration != _impl->attachGeneration) {
                    p.heard = _impl->Heard(p.rawA) | _impl->Heard(p.rawB);
                    p.heardEpoch = epoch;
                    p.heardGeneration = _impl->attachGeneration;
                }
                heard = p.heard;
            } else {
                heard = _impl->Heard(p.a.get()) | _impl->Heard(p.b.get());
            }
            if (!(heard & CallbackBit(kind, p.trigger))) return;
            // A listener that came after the touch began: the touch as it is now stands for its start.
            if (!p.trigger && !p.beginRead && now) _impl->ReadBegin(p, p.contacts.front());
            // The points of all events share one list, and an event holds its first index and
            // count. If 4 points are stored and this event adds 2, it gets firstPoint 4 and
            // pointCount 2.
            ContactEvent e{kind, p.trigger, p.a, p.b, p.ra, p.rb, static_cast<uint32_t>(out.points.size()), 0,
                           p.relativeVelocity, p.key};
            if (withPoints && !p.trigger) {
                if (now) {
                    for (b2Contact* c : p.contacts)
                        ReadContactPoints(c, ColliderOf(c->GetFixtureA()) != p.a.get(), out.points);
                } else {
                    // The touch ended in the step it began, so its contacts are gone and the
                    // points read at the start stand in.
                    out.points.insert(out.points.end(), p.beginPoints.begin(), p.beginPoints.end());
                }
            }
            e.pointCount = static_cast<uint32_t>(out.points.size()) - e.firstPoint;
            out.events.push_back(std::move(e));
        };
        // began also catches a touch that started and ended within one step, which would otherwise
        // leave no trace; it gives an enter and an exit together.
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
        // Done last, as the events have copied the refs and points by now. The next touch of the
        // same two colliders starts as a new pair with an enter.
        if (!now) _impl->pairs.Erase(p);
    }
    // A pair's enter comes before its exit of the same step.
    std::sort(out.events.begin() + static_cast<std::ptrdiff_t>(first), out.events.end(),
              [](const ContactEvent& x, const ContactEvent& y) {
                  // Relies on Enter comparing lower than Exit in ContactEventKind. Sorting by key
                  // makes the order independent of which slots were reused.
                  return x.key != y.key ? x.key < y.key : x.kind < y.kind;
              });
}

// ---- stepping -----------------------------------------------------------------------------------

void Physics2D::SyncScene() {
    // Box2D does not allow bodies, fixtures or joints to be made or destroyed while it steps.
    if (_impl->world.IsLocked()) return;
    // Bodies come first because fixtures and joints hang on them, and joints last because a
    // spring's stiffness depends on masses that the fixtures can set.
    SyncBodies();
    SyncColliders();
    SyncJoints();
}

void Physics2D::Simulate(float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative steps, before
    // anything divides by dt.
    if (!(dt > 0.0f)) return;
    SyncScene();
    // Kinematic moves become the velocity that gets there in this step.
    for (Rigidbody2D* rb : _bodies) {
        b2Body* b = rb->_body;
        if (!b || b->GetType() != b2_kinematicBody) continue;
        // Going from (1, 0) to (1.5, 0) with dt 0.02 needs a velocity of (25, 0). Setting a
        // velocity instead of the position lets the body push what it meets on the way.
        if (rb->_hasMoveTarget) b->SetLinearVelocity(ToB2((rb->_moveTarget - FromB2(b->GetPosition())) / dt));
        // The target is in degrees and Box2D's angle in radians: 9 degrees from 0 in 0.02 s is
        // about 7.85 rad/s. The angles are not wrapped, so going from 10 to 350 turns through 340
        // degrees.
        if (rb->_hasRotationTarget)
            b->SetAngularVelocity((rb->_rotationTarget * 0.017453292519943295f - b->GetAngle()) / dt);
    }
    _impl->world.SetGravity(ToB2(gravity));
    // Iteration counts below 1 are raised to 1.
    _impl->world.Step(dt, std::max(1, velocityIterations), std::max(1, positionIterations));
    WriteBack();
    BreakJoints(dt);
    GatherEvents();
}

// Callbacks wait for AfterFixedStep. Events from a direct call of Simulate stay queued until the
// next Dispatch as well.
void Physics2D::FixedStep(float dt) { Simulate(dt); }

void Physics2D::AfterFixedStep() { Dispatch(); }

namespace {

// The components that hear about a collider: those on its object and, when the body sits on
// another object, those on the body's object. Copied first: callbacks may add components.
void Receivers(Collider2D* c, std::vector<Ref<Component>>& out) {
    out.clear();
    if (!c) return;
    auto add = [&](SceneObject* o) {
        // Refs are stored because a callback may destroy a component later in the list, whose ref
        // then reads null.
        for (auto& comp : o->components()) out.emplace_back(comp.get());
    };
    add(c->sceneObject());
    if (Rigidbody2D* rb = c->attachedRigidbody(); rb && rb->sceneObject() != c->sceneObject())
        add(rb->sceneObject());
}

// An exception ends just the callback that threw it. It is logged with the component's type and
// the callback's name, and delivery goes on to the next receiver.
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

// Tells one side of the pair about the event, so Dispatch calls it twice. The Collision2D is
// filled from that side's view, with the other party as collider.
void DeliverSide(Physics2D::Impl& impl, const ContactEvent& e, bool sideA) {
    Collider2D* own = (sideA ? e.a : e.b).get();
    Collider2D* other = (sideA ? e.b : e.a).get();
    // Without both colliders there is nothing to name as the other party.
    if (!own || !other) return;
    Collision2D& col = impl.collision;  // reused: callbacks get it by reference and keep copies
    col.contacts.clear();
    if (!e.trigger) {
        col.collider = other;
        col.otherCollider = own;
        col.rigidbody = sideA ? e.rb : e.ra;
        col.otherRigidbody = sideA ? e.ra : e.rb;
        col.relativeVelocity = sideA ? e.relativeVelocity : e.relativeVelocity * -1.0f;
        for (uint32_t i = 0; i < e.pointCount; ++i) {
            const ContactPoint2D& p = impl.dispatched.points[e.firstPoint + i];
            // For ground a and a ball b resting on it, the stored normal is (0, 1). The ball's
            // components get it unchanged and the ground's get (0, -1).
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
    Receivers(own, impl.receivers);
    for (auto& ref : impl.receivers) {
        Component* c = ref.get();
        // Looked up again for each receiver, since the previous callback may have destroyed the
        // other collider; the remaining receivers are then skipped.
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
    // A callback that leads back here returns at once. The events it queued wait for the next
    // Dispatch, and the buffer being walked is not swapped away.
    if (_dispatching) return;
    _dispatching = true;
    // Taken out first (swapped, so both buffers keep their room): callbacks may end contacts
    // (disable, destroy) and so queue new events.
    std::swap(_impl->events, _impl->dispatched);
    for (const ContactEvent& e : _impl->dispatched.events) {
        // Side a, with the smaller id, hears first. If one of its callbacks destroys either
        // collider, side b is not told.
        DeliverSide(*_impl, e, true);
        DeliverSide(*_impl, e, false);
    }
    _impl->dispatched.Clear();
    // Let go of what the last delivery named; the contact list keeps its room.
    Collision2D& col = _impl->collision;
    col.collider.Reset();
    col.otherCollider.Reset();
    col.rigidbody.Reset();
    col.otherRigidbody.Reset();
    col.contacts.clear();
    // Swapped out for the same reason as the events: a joint that breaks during these callbacks
    // goes to the other list and waits its turn.
    std::swap(_impl->brokenJoints, _impl->breaking);
    for (auto& jr : _impl->breaking) {
        Joint2D* j = jr.get();
        if (!j) continue;
        auto& comps = _impl->receivers;
        comps.clear();
        for (auto& comp : j->sceneObject()->components()) comps.emplace_back(comp.get());
        for (auto& ref : comps) {
            Component* c = ref.get();
            // A callback may have destroyed the joint, after which the remaining components are
            // not called.
            Joint2D* jj = jr.get();
            if (!c || !jj || !c->isActiveAndEnabled()) continue;
            Guard(*c, "OnJointBreak2D", [&] { c->OnJointBreak2D(*jj); });
        }
        // The joint is destroyed after its object's components have heard of the break, so they
        // can still read its settings and reaction.
        if (Joint2D* jj = jr.get(); jj && jj->sceneObject())
            jj->sceneObject()->scene()->Destroy(jj);
    }
    _impl->breaking.clear();
    _impl->receivers.clear();
    _dispatching = false;
}

// ---- small shared helpers ----------------------------------------------------------------------

SceneObject* Collision2D::gameObject() const {
    // The ref gives null once the collider is destroyed, and transform() passes that null on.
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
