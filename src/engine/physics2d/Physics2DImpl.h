// Inside of Physics2D, shared by the physics2d sources only: the Box2D world, the listeners that
// record what Box2D reports during a step, the touching collider pairs and the event buffers.
// Includes Box2D; never include it from a public header.
#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics2d/Collision2D.h"

#include "engine/core/Ref.h"
#include "engine/physics2d/Collider2D.h"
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
// (normal from a to b).
struct TouchingPair {
    Ref<Collider2D> a, b;
    Ref<Rigidbody2D> ra, rb;
    bool trigger = false;
    bool wasTouching = false;  // at the end of the previous step
    bool began = false;        // a contact began during this step
    std::vector<b2Contact*> contacts;  // touching Box2D contacts between their fixtures
    std::vector<ContactPoint2D> beginPoints;
    Vector2 relativeVelocity;  // b's velocity minus a's when the touch began
};

enum class ContactEventKind { Enter, Stay, Exit };

struct ContactEvent {
    ContactEventKind kind;
    bool trigger;
    Ref<Collider2D> a, b;
    Ref<Rigidbody2D> ra, rb;
    std::vector<ContactPoint2D> points;  // from a's side
    Vector2 relativeVelocity;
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

    Physics2D& owner;
    b2World world;
    b2Body* ground = nullptr;  // what joints without a connected body hold on to
    std::map<PairKey, TouchingPair> pairs;
    std::set<PairKey> ignored;
    // Events of the last step: the first eventCount slots. Slots and their point lists are reused
    // from step to step (and swapped with `dispatching` while they are handed out), so a steady
    // pile of contacts allocates nothing.
    std::vector<ContactEvent> events;
    size_t eventCount = 0;
    std::vector<ContactEvent> dispatching;
    std::vector<Ref<Component>> receivers;  // scratch of one delivery
    Collision2D collision;                  // scratch of one delivery
    std::vector<Ref<Joint2D>> brokenJoints;
};

// Contact points of a Box2D contact, seen from its fixture A (flip: from fixture B).
void ReadContactPoints(b2Contact* contact, bool flip, std::vector<ContactPoint2D>& out);

}  // namespace eng
