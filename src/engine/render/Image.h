// eng::Image: a copy of rendered pixels in memory (a screenshot, or a render texture read back),
// 8 bits per channel, rows from the top, bytes R, G, B, A. Written to PNG for people to look at.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace eng {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color32&) const = default;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    // x from the left, y from the top; out-of-range reads give transparent black.
    Color32 At(int x, int y) const;
    // Same pixel addressed like screen points: y from the bottom.
    Color32 AtScreen(int x, int y) const { return At(x, height - 1 - y); }
    // Writes a PNG; the failure names the file when it cannot be written.
    Status SavePng(const std::string& file) const;
};

}  // namespace eng
