// sdk::BannerStrip: the strip at the bottom of the screen that the mediation's banner covers. The
// banner overlay and the game share these figures, so the game can keep its play area above the
// strip (and paint the strip itself) whether or not a banner is showing yet.
//
// Heights are in units of a 1080 x 1920 reference screen, scaled to screen pixels as an overlay
// canvas with matchWidthOrHeight 0.5 scales them.
#pragma once
#include <algorithm>
#include <cmath>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace sdk {

struct BannerStrip {
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;
    static constexpr float kMatchWidthOrHeight = 0.5f;
    // The strip's height in reference units (the banner's background).
    static constexpr float kHeight = 140.0f;
    // The background the banner is given, and the game paints before it arrives.
    static constexpr eng::Color kBackground{1.0f, 1.0f, 1.0f, 0.8f};

    // The strip's height in pixels on a screen of `screen` pixels (0 on an empty screen).
    static float Pixels(eng::Vector2 screen) {
        if (screen.x <= 0 || screen.y <= 0) return 0.0f;
        const float lw = std::log2(screen.x / kReferenceWidth);
        const float lh = std::log2(screen.y / kReferenceHeight);
        return kHeight * std::exp2(lw + (lh - lw) * kMatchWidthOrHeight);
    }
    // The strip's share of the screen's height, below 1.
    static float Fraction(eng::Vector2 screen) {
        return screen.y > 0 ? std::clamp(Pixels(screen) / screen.y, 0.0f, 0.9f) : 0.0f;
    }
};

}  // namespace sdk
