// Inside of Physics2D, shared by the physics2d sources only: the Box2D world, the listeners that
// record what Box2D reports during a step, the touching collider pairs and the event buffers.
// Includes Box2D; never include it from a public header.
#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/ContactPoint2D.h"
#include "engine/physics2d/Joint2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace eng {

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
inline Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// Collider pairs are keyed by instance ids (lower first) so their order never depends on addresses.
using PairKey = std::pair<uint64_t, uint64_t>;
inline PairKey KeyOf(const Collider2D& a, const Collider2D& b) {
    uint64_t x = a.InstanceId(), y = b.InstanceId();
    return x < y ? PairKey{x, y} : PairKey{y, x};
}

// Two colliders whose fixtures touch; `a` has the lower id. Contact points are seen from `a`
// (normal from a to b). Kept in a PairTable slot whose buffers outlive the touch, so touches that
// begin and end every step cost no allocation.
struct TouchingPair {
    PairKey key;
    Ref<Collider2D> a, b;
    // The same colliders, for the walk each step: alive while the pair has contacts (a collider
    // leaving the world ends its contacts first), and cheaper to reach than through the handles.
    Collider2D* rawA = nullptr;
    Collider2D* rawB = nullptr;
    Ref<Rigidbody2D> ra, rb;
    bool live = false;         // the slot holds a pair
    bool trigger = false;
    bool wasTouching = false;  // at the end of the previous step
    bool began = false;        // a contact began during this step
    // Whether beginPoints and relativeVelocity were read: only when some component of either
    // object handled collision callbacks as the touch began (else when an event first needs them).
    bool beginRead = false;
    std::vector<b2Contact*> contacts;  // touching Box2D contacts between their fixtures
    std::vector<ContactPoint2D> beginPoints;
    Vector2 relativeVelocity;  // b's velocity minus a's when the touch began
    // What rawA and rawB hear, as Heard gave it at that callbacks epoch and attachment generation
    // (generation 0: not known); the walk each step then reaches neither collider.
    uint64_t heardEpoch = 0, heardGeneration = 0;
    uint8_t heard = 0;
};

// The touching pairs: slots reused through a free list, found by key through an open-addressing
// index (linear probing, deletion by backward shift). Nothing is allocated once it has grown.
class PairTable {
public:
    TouchingPair* Find(PairKey key);
    // The pair of `key`, made live (with cleared fields) when it was not.
    TouchingPair& Get(PairKey key);
    void Erase(TouchingPair& pair);
    // The slots; skip those not live. Erase while walking is allowed.
    std::vector<TouchingPair>& slots() { return _slots; }
    size_t size() const { return _size; }

private:
    size_t Bucket(PairKey key) const;
    void Grow();

    std::vector<TouchingPair> _slots;
    std::vector<uint32_t> _free;
    std::vector<uint32_t> _index;  // slot + 1 per bucket, 0 for empty; size a power of two
    size_t _size = 0;
};

enum class ContactEventKind { Enter, Stay, Exit };

// An event waiting for dispatch. Its points (from a's side) are `pointCount` entries of the
// event buffer's point list from `firstPoint`.
struct ContactEvent {
    ContactEventKind kind;
    bool trigger;
    Ref<Collider2D> a, b;
    Ref<Rigidbody2D> ra, rb;
    uint32_t firstPoint = 0, pointCount = 0;
    Vector2 relativeVelocity;
    PairKey key;  // events of one step are dispatched in key order
};

struct ContactEvents {
    std::vector<ContactEvent> events;
    std::vector<ContactPoint2D> points;
    void Clear() {
        events.clear();
        points.clear();
    }
};

struct Physics2D::Impl final : b2ContactListener, b2ContactFilter, b2DestructionListener {
    explicit Impl(Physics2D& owner);
    ~Impl() override;

    // b2ContactListener / b2ContactFilter / b2DestructionListener.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture*) override {}

    // The contact callbacks some component of the collider's object or of its body's object may
    // handle (see Component::unheardContacts2D). A destroyed collider hears nothing (its events
    // were never delivered).
    uint8_t Heard(Collider2D* c);
    // Reads the pair's first contact points (from `contact`) and the bodies' relative velocity there.
    void ReadBegin(TouchingPair& p, b2Contact* contact);

    Physics2D& owner;
    b2World world;
    b2Body* ground = nullptr;  // what joints without a connected body hold on to
    PairTable pairs;
    std::set<PairKey> ignored;
    ContactEvents events;      // gathered, waiting for dispatch
    ContactEvents dispatched;  // being dispatched (swapped with `events`, buffers kept)
    std::vector<Ref<Joint2D>> brokenJoints, breaking;
    // Reused by the dispatch so delivering costs no allocation.
    std::vector<Ref<Component>> receivers;
    Collision2D collision;
    // Goes up whenever a collider's attached body changes, so the pairs' cached masks are read again.
    uint64_t attachGeneration = 1;
    // Reused by the collider sync to spot unchanged shapes.
    std::vector<float> shapeInputs;
    std::vector<uint64_t> frameKey;
};

// Contact points of a Box2D contact, seen from its fixture A (flip: from fixture B).
void ReadContactPoints(b2Contact* contact, bool flip, std::vector<ContactPoint2D>& out);

}  // namespace eng
