/*
 * Expands one 32-bit seed into four state words and steps them for every number drawn, so
 * replaying a run needs the same seed and the same calls in the same order.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace eng {

namespace {
uint32_t SplitMix(uint32_t& x) {
    uint32_t z = (x += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::InitState(uint32_t seed) {
    for (auto& s : _s) s = SplitMix(seed);
    // An all-zero state would yield zeros forever, since xor, shift and rotate leave zero
    // unchanged.
    if ((_s[0] | _s[1] | _s[2] | _s[3]) == 0) _s[0] = 1;
}

uint32_t Random::NextUInt() {
    uint32_t result = Rotl(_s[1] * 5, 7) * 9;
    uint32_t t = _s[1] << 9;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = Rotl(_s[3], 11);
    return result;
}

// 24 bits fit a float exactly, and dividing by 16777215 makes the largest draw exactly 1.
float Random::Value() { return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    uint32_t span = static_cast<uint32_t>(max - min);
    return min + static_cast<int>(NextUInt() % span);
}

Vector2 Random::InsideUnitCircle() {
    float a = Value() * 6.2831853f;
    // The square root spreads points evenly by area: a draw of 0.25 gives radius 0.5, which
    // encloses a quarter of the disc.
    float r = std::sqrt(Value());
    return {std::cos(a) * r, std::sin(a) * r};
}

}  // namespace eng
