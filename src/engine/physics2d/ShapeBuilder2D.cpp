/*
 * Checks each shape piece and turns it into Box2D shapes, collecting them with an error text in
 * one result. Circles and edges map one to one. A polygon is compared with its convex hull: if it
 * has no reflex corners and few enough points, the hull becomes one shape, otherwise the cleaned
 * outline is cut into triangles by ear clipping. The helpers expect counter-clockwise corners, so
 * the outline is turned round before it is cut.
 */
#include "engine/physics2d/ShapeBuilder2D.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Points closer than this are one point; Box2D welds at half of it, so what we pass always survives.
constexpr float kWeld = b2_linearSlop;
// Mostly compared with cross products, which are twice a triangle's area, so there it stands for
// an area of half this size.
constexpr float kMinArea = 1e-6f;

bool Finite(Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Above 0 when the path o, a, b turns left: (0,0), (1,0), (0,1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return Vector2::Cross(a - o, b - o); }

// Shoelace sum: a unit square gives 1 counter-clockwise and -1 clockwise. An empty outline gives
// 0.
float SignedArea(const std::vector<Vector2>& poly) {
    float a = 0;
    for (size_t i = 0; i < poly.size(); ++i) a += Vector2::Cross(poly[i], poly[(i + 1) % poly.size()]);
    return a * 0.5f;
}

// Compares each point with all those kept so far, not just its neighbour. The first of a close
// group survives.
std::vector<Vector2> Welded(const std::vector<Vector2>& pts) {
    std::vector<Vector2> out;
    for (Vector2 p : pts) {
        bool dup = false;
        for (Vector2 q : out) dup = dup || (p - q).SqrMagnitude() < kWeld * kWeld;
        if (!dup) out.push_back(p);
    }
    return out;
}

// Closed outline with consecutive near-duplicates and straight-through corners removed.
std::vector<Vector2> CleanLoop(const std::vector<Vector2>& pts) {
    std::vector<Vector2> loop;
    for (Vector2 p : pts)
        if (loop.empty() || (p - loop.back()).SqrMagnitude() >= kWeld * kWeld) loop.push_back(p);
    while (loop.size() > 1 && (loop.front() - loop.back()).SqrMagnitude() < kWeld * kWeld) loop.pop_back();
    bool removed = true;
    // Removing one corner can make its neighbours flat, so the scan starts over after each
    // removal. In (0,0), (1,0), (2,0), (2,2) the corner (1,0) has cross product 0 and goes.
    while (removed && loop.size() >= 3) {
        removed = false;
        for (size_t i = 0; i < loop.size(); ++i) {
            Vector2 a = loop[(i + loop.size() - 1) % loop.size()], b = loop[i], c = loop[(i + 1) % loop.size()];
            if (std::fabs(Cross(a, b, c)) < kMinArea) {
                loop.erase(loop.begin() + static_cast<long>(i));
                removed = true;
                break;
            }
        }
    }
    return loop;
}

// Needs a counter-clockwise triangle. Points on its border count as inside, so a corner touching a
// candidate ear blocks it.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a simple counter-clockwise outline; false when the outline crosses itself.
bool Triangulate(std::vector<Vector2> loop, std::vector<std::vector<Vector2>>& tris) {
    // Each pass removes one corner or returns, so the guard is only an upper bound on the passes.
    size_t guard = loop.size() * loop.size() + 8;
    while (loop.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < loop.size() && !clipped; ++i) {
            size_t n = loop.size();
            Vector2 a = loop[(i + n - 1) % n], b = loop[i], c = loop[(i + 1) % n];
            if (Cross(a, b, c) <= kMinArea) continue;  // reflex or flat corner
            bool empty = true;
            for (size_t k = 0; k < n && empty; ++k) {
                if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
                empty = !InTriangle(loop[k], a, b, c);
            }
            if (!empty) continue;
            // Cutting off b leaves an outline with one corner less; n corners give at most n - 2
            // triangles.
            tris.push_back({a, b, c});
            loop.erase(loop.begin() + static_cast<long>(i));
            clipped = true;
        }
        if (!clipped) return false;
    }
    // A last triangle that is nearly flat is left out, yet the cut still counts as a success.
    if (loop.size() == 3 && Cross(loop[0], loop[1], loop[2]) > kMinArea) tris.push_back(loop);
    return loop.size() == 3;
}

// The caller must pass 3 to b2_maxPolygonVertices corners, because the array has a fixed size and
// is not checked here.
std::unique_ptr<b2Shape> MakePolygon(const std::vector<Vector2>& hull) {
    b2Vec2 v[b2_maxPolygonVertices];
    for (size_t i = 0; i < hull.size(); ++i) v[i].Set(hull[i].x, hull[i].y);
    auto s = std::make_unique<b2PolygonShape>();
    s->Set(v, static_cast<int32>(hull.size()));
    return s;
}

void AddPolygon(const ShapePiece2D& piece, BuiltShapes& out) {
    for (Vector2 p : piece.points)
        if (!Finite(p)) {
            out.error = "a corner is not a finite number";
            return;
        }
    std::vector<Vector2> hull = ConvexHull(piece.points);
    if (hull.size() < 3 || SignedArea(hull) <= kMinArea) {
        out.error = "the outline needs at least three corners around some area";
        return;
    }
    std::vector<Vector2> loop = CleanLoop(piece.points);
    // A reflex corner stays in the loop but not in the hull: an L shape has 6 corners against 5,
    // so it is cut into triangles.
    bool convex = loop.size() == hull.size();
    if (convex && hull.size() <= static_cast<size_t>(b2_maxPolygonVertices)) {
        out.shapes.push_back(MakePolygon(hull));
        return;
    }
    // Corners may arrive clockwise, for instance through a mirroring frame, and Triangulate would
    // then find no ears.
    if (SignedArea(loop) < 0) std::reverse(loop.begin(), loop.end());
    std::vector<std::vector<Vector2>> tris;
    // Triangles gather in a local list, so a failed cut adds nothing to the result.
    if (loop.size() < 3 || !Triangulate(loop, tris)) {
        out.error = "the outline crosses itself";
        return;
    }
    for (auto& t : tris) out.shapes.push_back(MakePolygon(t));
}

}  // namespace

std::vector<Vector2> ConvexHull(std::vector<Vector2> pts) {
    pts = Welded(pts);
    // The chains below rely on this order, by x and then by y.
    std::sort(pts.begin(), pts.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (pts.size() < 3) return pts;
    std::vector<Vector2> h(2 * pts.size());
    size_t k = 0;
    // Lower chain, left to right: a point that does not make a clear left turn is popped, which
    // also drops collinear ones.
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], pts[i]) <= kMinArea) --k;
        h[k++] = pts[i];
    }
    // Upper chain, right to left. The bound t keeps it from popping points of the finished lower
    // chain.
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(h[k - 2], h[k - 1], pts[i - 1]) <= kMinArea) --k;
        h[k++] = pts[i - 1];
    }
    // The upper chain ends on the starting point again, so the last entry is dropped: a unit
    // square reaches k = 5 and keeps 4.
    h.resize(k > 0 ? k - 1 : 0);
    return h;
}

// A rejected piece does not stop the others, and the error keeps the text of the last failure.
BuiltShapes BuildBox2DShapes(const std::vector<ShapePiece2D>& pieces) {
    BuiltShapes out;
    for (const ShapePiece2D& piece : pieces) {
        switch (piece.kind) {
            case ShapePiece2D::Kind::Circle: {
                if (piece.points.empty() || !Finite(piece.points[0]) || !std::isfinite(piece.radius) ||
                    !(piece.radius > 0.0f)) {
                    out.error = "the radius must be a number above 0";
                    break;
                }
                auto s = std::make_unique<b2CircleShape>();
                s->m_p.Set(piece.points[0].x, piece.points[0].y);
                s->m_radius = piece.radius;
                out.shapes.push_back(std::move(s));
                break;
            }
            case ShapePiece2D::Kind::Polygon:
                AddPolygon(piece, out);
                break;
            case ShapePiece2D::Kind::Edge: {
                if (piece.points.size() != 2 || !Finite(piece.points[0]) || !Finite(piece.points[1]) ||
                    (piece.points[1] - piece.points[0]).SqrMagnitude() < kWeld * kWeld) {
                    out.error = "an edge segment has no length";
                    break;
                }
                auto s = std::make_unique<b2EdgeShape>();
                // Two-sided edges collide from either side, so the order of the ends does not
                // matter.
                s->SetTwoSided(b2Vec2(piece.points[0].x, piece.points[0].y), b2Vec2(piece.points[1].x, piece.points[1].y));
                out.shapes.push_back(std::move(s));
                break;
            }
        }
    }
    return out;
}

}  // namespace eng
