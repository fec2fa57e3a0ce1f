/*
 * Generates closed point lists for the shapes and derives inset copies and triangle indices from
 * them. Inset and Triangulate need counter-clockwise input, so a list of unknown winding goes
 * through MakeCounterClockwise first. Inset keeps the number and order of points, which lets a
 * caller pair point i of both outlines when building a ring.
 */
#include "engine/render/ShapeOutline.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace eng::ShapeOutline {

namespace {

// Emits steps + 1 points, both ends included; steps must be above zero because it divides.
// Consecutive arcs are joined by the straight edge between their end points.
void Arc(Vector2 centre, Vector2 radius, float from, float to, int steps, std::vector<Vector2>& out) {
    for (int i = 0; i <= steps; ++i) {
        float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        out.push_back({centre.x + std::cos(a) * radius.x, centre.y + std::sin(a) * radius.y});
    }
}

int QuarterSteps(int segments) { return std::max(2, segments / 4); }

}  // namespace

void Ellipse(Vector2 size, int segments, std::vector<Vector2>& out) {
    out.clear();
    segments = std::max(8, segments);
    for (int i = 0; i < segments; ++i) {
        float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back({std::cos(a) * size.x * 0.5f, std::sin(a) * size.y * 0.5f});
    }
}

void Box(Vector2 size, std::vector<Vector2>& out) {
    float hx = size.x * 0.5f, hy = size.y * 0.5f;
    out = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
}

void RoundedBox(Vector2 size, float radius, int segments, std::vector<Vector2>& out) {
    out.clear();
    float hx = size.x * 0.5f, hy = size.y * 0.5f;
    // The limit stops neighbouring corners from overlapping: a 4 x 1 box with radius 0.8 gets 0.5.
    float r = std::clamp(radius, 0.0f, std::min(std::fabs(hx), std::fabs(hy)));
    if (r <= 1e-6f) {
        Box(size, out);
        return;
    }
    const int q = QuarterSteps(segments);
    const float h = Mathf::PI * 0.5f;
    // Bottom right, top right, top left, bottom left: each arc starts at the angle where the
    // previous one ended, which keeps the list counter-clockwise.
    Arc({hx - r, -hy + r}, {r, r}, -h, 0, q, out);
    Arc({hx - r, hy - r}, {r, r}, 0, h, q, out);
    Arc({-hx + r, hy - r}, {r, r}, h, 2 * h, q, out);
    Arc({-hx + r, -hy + r}, {r, r}, 2 * h, 3 * h, q, out);
}

void Capsule(Vector2 size, int segments, std::vector<Vector2>& out) {
    out.clear();
    float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    const int half = std::max(4, segments / 2);
    const float pi = Mathf::PI;
    // A square size also lands here; both arcs then share the origin as centre and form a full
    // circle.
    if (hy >= hx) {  // upright: round ends at the top and the bottom
        float r = hx;
        Arc({0, -hy + r}, {r, r}, pi, 2 * pi, half, out);
        Arc({0, hy - r}, {r, r}, 0, pi, half, out);
    } else {
        float r = hy;
        Arc({hx - r, 0}, {r, r}, -pi * 0.5f, pi * 0.5f, half, out);
        Arc({-hx + r, 0}, {r, r}, pi * 0.5f, pi * 1.5f, half, out);
    }
}

float MakeCounterClockwise(std::vector<Vector2>& p) {
    float a = 0;
    // Shoelace sum, with the modulo closing the loop. A unit square around the origin adds 0.5 per
    // edge, 2 in total, twice its area.
    for (size_t i = 0, n = p.size(); i < n; ++i) a += Vector2::Cross(p[i], p[(i + 1) % n]);
    if (a < 0) {
        std::reverse(p.begin(), p.end());
        a = -a;
    }
    return a;
}

void Inset(const std::vector<Vector2>& p, float d, std::vector<Vector2>& out) {
    const size_t n = p.size();
    out.resize(n);
    for (size_t i = 0; i < n; ++i) {
        Vector2 prev = p[(i + n - 1) % n], cur = p[i], next = p[(i + 1) % n];
        Vector2 e0 = (cur - prev).Normalized(), e1 = (next - cur).Normalized();
        // Left normals point inside a counter-clockwise outline.
        Vector2 n0{-e0.y, e0.x}, n1{-e1.y, e1.x};
        Vector2 m = (n0 + n1).Normalized();
        // The normals cancel where the outline doubles back on itself, so one edge's normal is
        // used alone.
        if (m.SqrMagnitude() < 1e-12f) m = n1;
        float c = Vector2::Dot(m, n1);
        // Going d / c along the bisector shifts both edges by d: at a right angle c is 0.707 and
        // the length 1.414 d. At c = 0.2 it would be 5 d, which the cap cuts to 3 d.
        float len = c > 1e-3f ? d / c : d * 3.0f;
        len = std::min(len, d * 3.0f);
        out[i] = cur + m * len;
    }
}

void Triangulate(const std::vector<Vector2>& p, std::vector<int>& indices) {
    indices.clear();
    const int n = static_cast<int>(p.size());
    if (n < 3) return;
    std::vector<int> v(n);
    for (int i = 0; i < n; ++i) v[i] = i;
    // Points on the border count as inside, so a vertex touching a candidate ear blocks it.
    auto inside = [&](Vector2 a, Vector2 b, Vector2 c, Vector2 q) {
        return Vector2::Cross(b - a, q - a) >= 0 && Vector2::Cross(c - b, q - b) >= 0 && Vector2::Cross(a - c, q - c) >= 0;
    };
    int guard = 0;
    while (v.size() > 3 && guard < n * n) {
        ++guard;
        bool clipped = false;
        const int m = static_cast<int>(v.size());
        for (int i = 0; i < m; ++i) {
            int ia = v[(i + m - 1) % m], ib = v[i], ic = v[(i + 1) % m];
            Vector2 a = p[ia], b = p[ib], c = p[ic];
            if (Vector2::Cross(b - a, c - b) <= 1e-12f) continue;  // reflex or flat corner
            bool ear = true;
            for (int j = 0; j < m && ear; ++j) {
                int k = v[j];
                if (k == ia || k == ib || k == ic) continue;
                if (inside(a, b, c, p[k])) ear = false;
            }
            if (!ear) continue;
            indices.insert(indices.end(), {ia, ib, ic});
            // The list has shrunk and m is stale, so the scan restarts after each cut.
            v.erase(v.begin() + i);
            clipped = true;
            break;
        }
        if (!clipped) break;  // degenerate (self-intersecting) outline: fan the rest below
    }
    // This also emits the last triangle of a normal run, which leaves the loop with three
    // vertices.
    for (size_t i = 1; i + 1 < v.size(); ++i) indices.insert(indices.end(), {v[0], v[i], v[i + 1]});
}

}  // namespace eng::ShapeOutline
