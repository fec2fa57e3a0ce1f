// The engine's uniform random numbers (xoshiro128**), seedable so headless runs can be replayed.
#pragma once
#include <cstdint>

#include "engine/math/Vector2.h"

namespace eng {

class Random {
public:
    explicit Random(uint32_t seed = 0x5EED1234u) { InitState(seed); }
    void InitState(uint32_t seed);
    uint32_t NextUInt();
    // Uniform in [0, 1] (both ends included, as the engine's value).
    float Value();
    // Uniform float in [min, max].
    float Range(float min, float max) { return min + (max - min) * Value(); }
    // Uniform integer in [min, max); min when max <= min.
    int Range(int min, int max);
    Vector2 InsideUnitCircle();

private:
    uint32_t _s[4];
};

}  // namespace eng
