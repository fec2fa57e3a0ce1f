/*
 * Tests a 64-bit xorshift generator through its public state and the doubles and integers derived
 * from it. Two helpers run the step backwards, which lets a test choose the state that the next
 * draw will land on and so reach rounding limits that random seeds would practically never hit.
 * Seeding, the clock fallback, range limits and the self-test log are covered as well.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "statistics/Rand64.h"

using Zelto::Statistics::Rand64;

namespace {

// Undoes x ^= x >> s (s > 0).
uint64_t UnshiftRight(uint64_t y, int s) {
    // Substituting the formula into itself gives x = y ^ (y >> s) ^ (y >> 2s) and so on. The loop
    // stops before 64 because shifting a 64-bit value by 64 or more is undefined.
    uint64_t x = y;
    for (int k = s; k < 64; k += s) x ^= y >> k;
    return x;
}

// The state whose next step is `next`.
uint64_t StateBefore(uint64_t next) {
    // The step shifts right by 21, left by 35, then right by 4, so the inverses must run in the
    // opposite order.
    uint64_t x = UnshiftRight(next, 4);
    x ^= x << 35;  // its own inverse: the shift moves bits past the top in one go
    return UnshiftRight(x, 21);
}

TEST(Rand64, StepIsTheXorshiftOfTheState) {
    Rand64 r(1);
    r.Update();
    // From state 1, the shift by 21 adds nothing, the shift by 35 sets bit 35, and the shift by 4
    // copies that bit down to bit 31.
    EXPECT_EQ(r.x, (1ull | (1ull << 31) | (1ull << 35)));
    EXPECT_EQ(StateBefore(r.x), 1u);
}

TEST(Rand64, EqualSeedsGiveEqualSequencesAndZeroMeansTheClock) {
    Rand64 a(12345), b(12345), c(54321);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        double va = a.NextDouble();
        EXPECT_EQ(va, b.NextDouble());
        differs |= va != c.NextDouble();
    }
    EXPECT_TRUE(differs);

    // Reading the clock on both sides brackets the two seeds without needing an exact time. It
    // also shows that the tick count becomes the state unmixed.
    uint64_t before = Rand64::ClockTicks();
    Rand64 zero(0);
    Rand64 clock;
    uint64_t after = Rand64::ClockTicks();
    EXPECT_GE(zero.x, before);
    EXPECT_LE(zero.x, after);
    EXPECT_GE(clock.x, before);
    EXPECT_LE(clock.x, after);
    // Local time in 100 ns ticks since year 1: far beyond the ticks of 2020-01-01 UTC (minus a day).
    EXPECT_GT(before, 637134336000000000ull - 864000000000ull);
}

TEST(Rand64, NextDoubleStaysBelowOneAtTheTopOfTheState) {
    for (uint64_t next : {std::numeric_limits<uint64_t>::max(), std::numeric_limits<uint64_t>::max() - 1000,
                          uint64_t{1}, uint64_t{1} << 63}) {
        Rand64 r(1);
        r.x = StateBefore(next);
        double v = r.NextDouble();
        EXPECT_EQ(r.x, next);
        EXPECT_GE(v, 0.0);
        EXPECT_LT(v, 1.0);
        // The value is (state - 1) / 2^64. For the two largest states that quotient rounds to
        // exactly 1.0 in double, so the check above needs the generator to hold the result below
        // 1, and this one needs a tolerance.
        EXPECT_NEAR(v, static_cast<double>(next - 1) / 18446744073709551616.0, 1e-15);
    }
}

TEST(Rand64, RangeStaysInsideAndRejectsAnEmptySpan) {
    Rand64 r(99);
    std::vector<int> seen(7, 0);
    for (int i = 0; i < 2000; ++i) {
        int64_t v = r.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen[static_cast<size_t>(v + 3)]++;
    }
    // Seven values share 2000 draws, about 286 each, so 200 leaves a wide margin.
    for (int count : seen) EXPECT_GT(count, 200);
    // The whole 64-bit range does not overflow.
    int64_t wide = r.Range(std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
    EXPECT_LT(wide, std::numeric_limits<int64_t>::max());
    EXPECT_THROW(r.Range(5, 5), std::invalid_argument);
    EXPECT_THROW(r.Range(5, -5), std::invalid_argument);
}

TEST(Rand64, SelfTestLogsAverageAndFill) {
    std::vector<std::string> lines;
    auto c =
        eng::Log::messageReceived().Connect([&](const eng::LogMessage& m) { lines.push_back(m.condition); });
    Rand64::Test();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("Average: 0.", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(" filled=1"), std::string::npos) << lines[0];
}

}  // namespace
