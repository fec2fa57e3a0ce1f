// How a person's drags stray from the authored ones: where the finger lands (one gaussian aim
// error for the press, carried along the path, with a little jitter per way-point), how long the
// move and the hold take (factors around 1), and how long the person takes to react before each
// press. Every spread shrinks with the skill and vanishes at 1, where a drag is the authored one
// exactly and no random number is drawn. Seeded, so a run can be replayed.
#pragma once
#include <cstdint>

#include "engine/math/Vector2.h"
#include "level/LevelSolution.h"
#include "statistics/Rand64.h"

// One drag as a person makes it.
struct NoisyDrag {
    SolutionDrag drag;      // the timing and the path (aim error and jitter included)
    eng::Vector2 aimError;  // added to the press once it is aimed at its body
};

class PlayerNoise {
public:
    // `skill` is clamped to [0, 1].
    PlayerNoise(float skill, uint32_t seed);

    float skill() const { return _skill; }
    // World units: the spread of the aim error, and of the jitter of each way-point.
    float AimSigma() const { return 0.6f * (1.0f - _skill); }
    float JitterSigma() const { return 0.25f * AimSigma(); }
    // The spread of the logarithm of the duration and hold factors.
    float TimingSpread() const { return 0.3f * (1.0f - _skill); }
    // Seconds added on average to the authored wait before each press (which already holds a
    // quick player's reaction).
    float MeanReaction() const { return 0.8f * (1.0f - _skill); }

    NoisyDrag Perturb(const SolutionDrag& authored);

private:
    float Gaussian();
    eng::Vector2 Offset(float sigma);
    float Factor(float spread);

    float _skill;
    Zelto::Statistics::Rand64 _random;
};
