// Physics2D queries: ray casts and point overlaps, with the engine's semantics on top of Box2D's
// (Box2D asserts on a zero-length ray and never reports a shape that contains the ray's start).
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>

#include "engine/core/SceneObject.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Physics2DImpl.h"

namespace eng {

namespace {

// Rejects layers outside 0..31 before the shift, because shifting a 32-bit value by a negative
// count or by 32 and more is undefined. Layer 2 with mask 4 passes, as 1u << 2 is 4.
bool Accepts(const Collider2D* c, int layerMask, bool hitTriggers) {
    if (!c || (!hitTriggers && c->isTrigger)) return false;
    int layer = c->sceneObject()->layer;
    return layer >= 0 && layer < 32 && (static_cast<uint32_t>(layerMask) & (1u << layer)) != 0;
}

struct PointQuery final : b2QueryCallback {
    b2Vec2 point;
    int mask;
    bool triggers;
    std::vector<Collider2D*> found;
    // Box2D offers fixtures whose bounds overlap the query box; TestPoint then decides on the real
    // shape. Returning true keeps the query going after a hit or a rejection alike.
    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = ColliderOf(f);
        if (!Accepts(c, mask, triggers)) return true;
        // A collider made of several fixtures is listed once.
        if (std::find(found.begin(), found.end(), c) != found.end()) return true;
        if (f->TestPoint(point)) found.push_back(c);
        return true;
    }
};

struct RayQuery final : b2RayCastCallback {
    int mask;
    bool triggers;
    std::map<Collider2D*, RaycastHit2D> nearest;  // one hit per collider (a capsule has three parts)
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider2D* c = ColliderOf(f);
        // -1 makes Box2D ignore this fixture and go on with the ray unshortened.
        if (!Accepts(c, mask, triggers)) return -1.0f;
        auto it = nearest.find(c);
        // Fixtures are reported in no order of distance, so a collider's hit is replaced when
        // another of its parts is struck earlier.
        if (it == nearest.end() || fraction < it->second.fraction) {
            RaycastHit2D h;
            h.point = FromB2(point);
            h.normal = FromB2(normal);
            h.fraction = fraction;  // of the clipped segment for now
            h.collider = c;
            h.rigidbody = c->attachedRigidbody();
            nearest[c] = h;
        }
        return 1.0f;  // keep going: every hit is wanted
    }
};

// How far a ray from `origin` can meet anything: to the far corner of all fixtures' bounds.
float WorldReach(const b2World& world, b2Vec2 origin) {
    bool any = false;
    b2AABB box;
    for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
                const b2AABB& a = f->GetAABB(i);
                // The first bounds are copied because a default b2AABB holds no meaningful values
                // to combine with.
                if (!any) box = a;
                else box.Combine(a);
                any = true;
            }
    // With no fixtures the reach is 0, and RaycastAll then skips the cast.
    if (!any) return 0.0f;
    float dx = std::max(std::fabs(box.lowerBound.x - origin.x), std::fabs(box.upperBound.x - origin.x));
    float dy = std::max(std::fabs(box.lowerBound.y - origin.y), std::fabs(box.upperBound.y - origin.y));
    // The extra meter puts the end beyond the far corner. Bounds (-1,-1) to (4,3) seen from (1,-1)
    // give dx 3, dy 4 and a reach of 5 + 1 = 6.
    return std::sqrt(dx * dx + dy * dy) + 1.0f;
}

}  // namespace

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    SyncScene();
    PointQuery q;
    q.point = ToB2(point);
    q.mask = layerMask;
    q.triggers = queriesHitTriggers;
    b2AABB box;
    // The small box only gathers candidates; the exact test in PointQuery still uses the point
    // itself.
    box.lowerBound = q.point - b2Vec2(b2_linearSlop, b2_linearSlop);
    box.upperBound = q.point + b2Vec2(b2_linearSlop, b2_linearSlop);
    _impl->world.QueryAABB(&q, box);
    // Ordering by instance id makes the result independent of the broad phase's order, and makes
    // OverlapPoint return the lowest id.
    std::sort(q.found.begin(), q.found.end(),
              [](Collider2D* a, Collider2D* b) { return a->InstanceId() < b->InstanceId(); });
    return q.found;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    std::vector<RaycastHit2D> hits;
    // An infinite distance is allowed here; it is cut to a finite reach before the cast.
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || std::isnan(distance) || distance < 0.0f) return hits;
    SyncScene();
    float len = direction.Magnitude();
    Vector2 dir = len > 0.0f && std::isfinite(len) ? direction / len : Vector2{};
    std::map<Collider2D*, RaycastHit2D> found;
    if (len > 0.0f && std::isfinite(len) && distance > 0.0f) {
        float reach = std::min(distance, WorldReach(_impl->world, ToB2(origin)));
        b2Vec2 end = ToB2(origin + dir * reach);
        // A positive reach can still vanish in rounding: at x = 1e8 floats are 8 apart, so adding
        // 1 gives the origin again.
        if (reach > 0.0f && (end - ToB2(origin)).LengthSquared() > 0.0f) {  // Box2D asserts on a zero-length ray
            RayQuery q;
            q.mask = layerMask;
            q.triggers = queriesHitTriggers;
            _impl->world.RayCast(&q, ToB2(origin), end);
            for (auto& [c, h] : q.nearest) {
                // Box2D's fraction is of the shortened segment: 0.5 of a reach of 6 is a distance
                // of 3.
                h.distance = h.fraction * reach;
                found[c] = h;
            }
        }
    }
    // A zero direction asks what is at the origin; otherwise colliders around the origin count too.
    if (len == 0.0f || queriesStartInColliders) {
        for (Collider2D* c : OverlapPointAll(origin, layerMask)) {
            RaycastHit2D h;
            h.point = origin;
            // There is no surface to take a normal from, so it points back along the ray, and is
            // zero without a usable direction.
            h.normal = dir * -1.0f;
            h.distance = 0.0f;
            h.collider = c;
            h.rigidbody = c->attachedRigidbody();
            // Replaces a ray hit on another part of the same collider, so a collider around the
            // origin counts once, at distance 0.
            found[c] = h;
        }
    }
    for (auto& [c, h] : found) {
        // The fraction is now taken of the caller's distance: a hit at 3 of 10 gives 0.3. An
        // infinite or zero distance gives 0.
        h.fraction = std::isfinite(distance) && distance > 0.0f ? h.distance / distance : 0.0f;
        hits.push_back(h);
    }
    // Equal distances, common for colliders around the origin, are ordered by id so that Raycast
    // picks the same one each time.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->InstanceId() < b.collider->InstanceId();
    });
    return hits;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    auto hits = RaycastAll(origin, direction, distance, layerMask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

}  // namespace eng
