#include "frame/flow/PlayerNoise.h"

#include <algorithm>
#include <cmath>

#include "statistics/NormalDistribution.h"

namespace {
// Spreads a small seed over the whole state (a xorshift state of 0 would seed from the clock).
uint64_t StateOf(uint32_t seed) {
    uint64_t x = (static_cast<uint64_t>(seed) + 1) * 0x9E3779B97F4A7C15ull;
    x ^= x >> 31;
    return x != 0 ? x : 1;
}
}  // namespace

PlayerNoise::PlayerNoise(float skill, uint32_t seed)
    : _skill(std::clamp(skill, 0.0f, 1.0f)), _random(StateOf(seed)) {}

float PlayerNoise::Gaussian() {
    return static_cast<float>(Zelto::Statistics::NormalDistribution::SampleStandard(_random));
}

eng::Vector2 PlayerNoise::Offset(float sigma) {
    float x = Gaussian();
    float y = Gaussian();
    return {sigma * x, sigma * y};
}

float PlayerNoise::Factor(float spread) { return std::exp(spread * Gaussian()); }

NoisyDrag PlayerNoise::Perturb(const SolutionDrag& authored) {
    NoisyDrag out{authored, {}};
    if (_skill >= 1.0f) return out;
    SolutionDrag& d = out.drag;
    // A reaction time is skewed: log-normal around its mean, never negative.
    const float spread = 0.5f;
    d.wait += MeanReaction() * std::exp(spread * Gaussian() - 0.5f * spread * spread);
    d.duration *= Factor(TimingSpread());
    d.hold *= Factor(TimingSpread());
    out.aimError = Offset(AimSigma());
    for (eng::Vector2& p : d.path) p = p + out.aimError + Offset(JitterSigma());
    return out;
}
