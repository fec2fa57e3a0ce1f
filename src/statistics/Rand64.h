// A 64-bit xorshift random generator (shifts 21, 35, 4). Seeded from a clock's local time in
// 100-nanosecond ticks (the caller's clock, or the real one) unless given a non-zero seed; equal
// seeds give equal sequences.
#pragma once
#include <cstdint>

#include "engine/core/Clock.h"

namespace Zelto::Statistics {

class Rand64 {
public:
    uint64_t x;

    // Seeded from the real clock.
    Rand64();
    // Seeded from `clock` (an engine's clock, simulated in headless runs).
    explicit Rand64(const eng::Clock& clock);
    // 0 seeds from the real clock like the default constructor.
    explicit Rand64(uint64_t seed);

    // One xorshift step of the state.
    void Update();
    // Uniform in [0, 1).
    double NextDouble();
    // Uniform in [min, max); max must be above min (std::invalid_argument otherwise).
    int64_t Range(int64_t min, int64_t max);

    // The local time now of `clock` in 100-nanosecond ticks since 0001-01-01.
    static uint64_t ClockTicks(const eng::Clock& clock);
    // The same of the real clock.
    static uint64_t ClockTicks();

    // Logs the average of 100000 draws and the share of 1024 even bins of [0, 1) they filled.
    static void Test();
};

}  // namespace Zelto::Statistics
