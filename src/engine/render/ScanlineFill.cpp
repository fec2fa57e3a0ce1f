/*
 * Converts a convex outline into at most one pixel run per row, then turns runs into rectangles.
 * Convex emits rows in increasing y, and Ring depends on that order to walk two lists in step.
 * Runs and Ring add to their outputs without clearing them, so a caller reusing a list empties it
 * first.
 */
#include "engine/render/ScanlineFill.h"

#include <algorithm>
#include <cmath>

namespace eng::ScanlineFill {

void Convex(const float* xs, const float* ys, int n, int w, int h, std::vector<Row>& out) {
    out.clear();
    if (n < 3) return;
    float ymin = ys[0], ymax = ys[0];
    for (int i = 1; i < n; ++i) {
        ymin = std::min(ymin, ys[i]);
        ymax = std::max(ymax, ys[i]);
    }
    // Rows whose centre (y + 0.5) lies in [ymin, ymax).
    int r0 = std::max(0, static_cast<int>(std::ceil(ymin - 0.5f)));
    // For ymin 2.3 and ymax 5.5 the bounds are ceil(1.8) = 2 and ceil(5.0) = 5, so rows 2, 3 and
    // 4.
    int r1 = std::min(h, static_cast<int>(std::ceil(ymax - 0.5f)));
    if (r1 <= r0) return;
    // Each edge writes its crossing into the rows it spans: linear in the rows, whatever n is.
    static thread_local std::vector<float> left, right;
    const size_t rows = static_cast<size_t>(r1 - r0);
    // Left starts above right, so a row that no edge crosses fails the right < left test below and
    // is skipped.
    left.assign(rows, 1e30f);
    right.assign(rows, -1e30f);
    for (int i = 0, j = n - 1; i < n; j = i++) {
        float ya = ys[j], yb = ys[i], xa = xs[j], xb = xs[i];
        // A horizontal edge crosses no row centre and would divide by zero in the slope.
        if (ya == yb) continue;
        if (ya > yb) {
            std::swap(ya, yb);
            std::swap(xa, xb);
        }
        // Clipping to r0..r1 keeps y - r0 inside the two buffers.
        int e0 = std::max(r0, static_cast<int>(std::ceil(ya - 0.5f)));
        int e1 = std::min(r1, static_cast<int>(std::ceil(yb - 0.5f)));
        const float slope = (xb - xa) / (yb - ya);
        for (int y = e0; y < e1; ++y) {
            float x = xa + (static_cast<float>(y) + 0.5f - ya) * slope;
            size_t k = static_cast<size_t>(y - r0);
            left[k] = std::min(left[k], x);
            right[k] = std::max(right[k], x);
        }
    }
    for (size_t k = 0; k < rows; ++k) {
        if (right[k] < left[k]) continue;
        // The same centre rule across: left 10.5 and right 13.2 give 10 and 13, so pixels 10 to
        // 12.
        int x0 = std::max(0, static_cast<int>(std::ceil(left[k] - 0.5f)));
        int x1 = std::min(w, static_cast<int>(std::ceil(right[k] - 0.5f)));
        if (x1 > x0) out.push_back({r0 + static_cast<int>(k), x0, x1});
    }
}

namespace {

// Appends a one-row run, growing an earlier rectangle instead when the run continues it straight
// down (the ring's two runs per row alternate, so the last two are looked at).
void Append(std::vector<SDL_Rect>& out, int x, int y, int w) {
    for (size_t back = 1; back <= 2 && back <= out.size(); ++back) {
        SDL_Rect& r = out[out.size() - back];
        if (r.x == x && r.w == w && r.y + r.h == y) {
            ++r.h;
            return;
        }
    }
    out.push_back({x, y, w, 1});
}

}  // namespace

void Runs(const std::vector<Row>& rows, std::vector<SDL_Rect>& out) {
    for (const Row& r : rows) Append(out, r.x0, r.y, r.x1 - r.x0);
}

void Ring(const std::vector<Row>& outer, const std::vector<Row>& inner, std::vector<SDL_Rect>* ring,
          std::vector<SDL_Rect>* fill) {
    // k only moves forward, so both lists must ascend in y.
    size_t k = 0;
    for (const Row& o : outer) {
        while (k < inner.size() && inner[k].y < o.y) ++k;
        const Row* in = k < inner.size() && inner[k].y == o.y ? &inner[k] : nullptr;
        if (!in) {
            if (ring) Append(*ring, o.x0, o.y, o.x1 - o.x0);
            continue;
        }
        // Clamping keeps the parts tiled: outer 10..20 with inner 13..22 gives ring 10..13 and
        // fill 13..20.
        int i0 = std::clamp(in->x0, o.x0, o.x1), i1 = std::clamp(in->x1, o.x0, o.x1);
        if (ring) {
            if (i0 > o.x0) Append(*ring, o.x0, o.y, i0 - o.x0);
            if (o.x1 > i1) Append(*ring, i1, o.y, o.x1 - i1);
        }
        if (fill && i1 > i0) Append(*fill, i0, o.y, i1 - i0);
    }
}

}  // namespace eng::ScanlineFill
