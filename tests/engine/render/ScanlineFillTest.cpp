// Pixel runs of convex outlines: pixel centres decide coverage, and a fill with its ring tiles the
// outer outline exactly (no gaps, nothing twice).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/ScanlineFill.h"

namespace eng {
namespace {

int Area(const std::vector<SDL_Rect>& rects) {
    int a = 0;
    for (auto& r : rects) a += r.w * r.h;
    return a;
}

TEST(ScanlineFill, SquaresCoverThePixelsWhoseCentresTheyContain) {
    struct Case {
        float x0, y0, x1, y1;
        int pixels;
    } cases[] = {
        {0, 0, 10, 10, 100},          // on pixel edges
        {0.4f, 0.4f, 10.4f, 10.4f, 100},
        {0.6f, 0.6f, 10.4f, 10.4f, 81},  // centres 1.5 .. 9.5 only
        {-5, -5, 3, 3, 9},            // clipped to the target
        {2, 2, 2.4f, 8, 0},           // thinner than a pixel centre
    };
    for (auto& c : cases) {
        const float xs[] = {c.x0, c.x1, c.x1, c.x0}, ys[] = {c.y0, c.y0, c.y1, c.y1};
        std::vector<ScanlineFill::Row> rows;
        ScanlineFill::Convex(xs, ys, 4, 20, 20, rows);
        int n = 0;
        for (auto& r : rows) n += r.x1 - r.x0;
        EXPECT_EQ(n, c.pixels) << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1;
    }
}

TEST(ScanlineFill, RingAndFillTileTheOuterOutline) {
    // A rotated 40-gon and an inset copy, as a circle with an outline is drawn.
    std::vector<float> ox, oy, ix, iy;
    for (int i = 0; i < 40; ++i) {
        float a = 6.2831853f * i / 40 + 0.3f;
        ox.push_back(50 + 30.3f * std::cos(a));
        oy.push_back(50 + 30.3f * std::sin(a));
        ix.push_back(50 + 26.1f * std::cos(a));
        iy.push_back(50 + 26.1f * std::sin(a));
    }
    std::vector<ScanlineFill::Row> outer, inner;
    ScanlineFill::Convex(ox.data(), oy.data(), 40, 100, 100, outer);
    ScanlineFill::Convex(ix.data(), iy.data(), 40, 100, 100, inner);
    std::vector<SDL_Rect> ring, fill;
    ScanlineFill::Ring(outer, inner, &ring, &fill);
    std::vector<int> hits(100 * 100, 0);
    for (auto* list : {&ring, &fill})
        for (auto& r : *list)
            for (int y = r.y; y < r.y + r.h; ++y)
                for (int x = r.x; x < r.x + r.w; ++x) ++hits[static_cast<size_t>(y * 100 + x)];
    int outerArea = 0;
    for (auto& r : outer) outerArea += r.x1 - r.x0;
    int covered = 0;
    for (int h : hits) {
        EXPECT_LE(h, 1);
        covered += h;
    }
    EXPECT_EQ(covered, outerArea);
    EXPECT_NEAR(Area(fill), 3.14159f * 26.1f * 26.1f, 40);
}

}  // namespace
}  // namespace eng
