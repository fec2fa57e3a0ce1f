// A 64-bit xorshift random generator (shifts 21, 35, 4). Seeded from the clock's local time in
// 100-nanosecond ticks unless given a non-zero seed; equal seeds give equal sequences.
#pragma once
#include <cstdint>

namespace Zelto::Statistics {

class Rand64 {
public:
    uint64_t x;

    Rand64();
    // 0 seeds from the clock like the default constructor.
    explicit Rand64(uint64_t seed);

    // One xorshift step of the state.
    void Update();
    // Uniform in [0, 1).
    double NextDouble();
    // Uniform in [min, max); max must be above min (std::invalid_argument otherwise).
    int64_t Range(int64_t min, int64_t max);

    // The local time now in 100-nanosecond ticks since 0001-01-01, read from the running engine's
    // clock (the simulated clock in headless runs), or from the real clock when no engine runs.
    static uint64_t ClockTicks();

    // Logs the average of 100000 draws and the share of 1024 even bins of [0, 1) they filled.
    static void Test();
};

}  // namespace Zelto::Statistics
