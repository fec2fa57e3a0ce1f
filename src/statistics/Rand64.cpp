/*
 * A 64-bit xorshift generator whose whole state is x. The constructors fill it from a seed or from
 * the clock's tick count, and each draw first calls Update and then maps the new state to a
 * fraction or an integer range. The same non-zero seed therefore repeats the same sequence of
 * draws.
 */
#include "statistics/Rand64.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"

namespace Zelto::Statistics {

namespace {
// Seconds from 0001-01-01 to 1970-01-01.
constexpr uint64_t kEpochSeconds = 62135596800ull;
// One tick is 100 ns.
constexpr uint64_t kTicksPerSecond = 10000000ull;
}  // namespace

uint64_t Rand64::ClockTicks() { return ClockTicks(eng::RealClock()); }

// Whole seconds and fraction are converted apart because the full tick count is too large for a
// double to hold exactly. A local time of 1.5 gives 621355968015000000. A fraction that rounds up
// to a full second simply carries over in the sum.
uint64_t Rand64::ClockTicks(const eng::Clock& clock) {
    double local = clock.LocalNow();
    double whole = std::floor(local);
    auto fraction =
        static_cast<uint64_t>(std::llround((local - whole) * static_cast<double>(kTicksPerSecond)));
    return (static_cast<uint64_t>(static_cast<int64_t>(whole)) + kEpochSeconds) * kTicksPerSecond + fraction;
}

Rand64::Rand64() : x(ClockTicks()) {}

Rand64::Rand64(const eng::Clock& clock) : x(ClockTicks(clock)) {}

// Zero would stay zero through every Update, so seed 0 means the clock.
Rand64::Rand64(uint64_t seed) : x(seed != 0 ? seed : ClockTicks()) {}

// Each of the three steps can be undone, so a non-zero state never turns into zero.
void Rand64::Update() {
    x ^= x >> 21;
    x ^= x << 35;
    x ^= x >> 4;
}

double Rand64::NextDouble() {
    Update();
    // (x - 1) / 2^64 from its top 53 bits: exact in a double, so the result never rounds up to 1 even
    // for states just below 2^64.
    double r = static_cast<double>((x - 1) >> 11) * 0x1p-53;
    if (r >= 1.0)
        throw std::logic_error("Rand64.NextDouble() : BAKANA: x=" + std::to_string(x) +
                               " r=" + eng::NumberText::Shortest(r));
    return r;
}

// Draws from min up to but not including max. For Range(-2, 3) the span is 5, and a state of 13
// gives -2 + 3 = 1. A refused call throws before Update, leaving the sequence where it was.
int64_t Rand64::Range(int64_t min, int64_t max) {
    if (max <= min)
        throw std::invalid_argument("Rand64.Range: max (" + std::to_string(max) + ") must be above min (" +
                                    std::to_string(min) + ")");
    Update();
    // Unsigned throughout: the span of [min, max) may not fit a signed 64-bit value.
    uint64_t span = static_cast<uint64_t>(max) - static_cast<uint64_t>(min);
    // The unsigned sum wraps around, which brings a negative min back to the right signed value.
    return static_cast<int64_t>(static_cast<uint64_t>(min) + x % span);
}

void Rand64::Test() {
    constexpr int kDraws = 100000;
    constexpr int kBins = 1024;
    Rand64 random;
    std::vector<bool> hit(kBins, false);
    double sum = 0.0;
    for (int i = 0; i < kDraws; ++i) {
        double r = random.NextDouble();
        sum += r;
        // r stays below 1, so the index is at most 1023. With about 98 draws per bin, filled
        // should come out at 1 and the average near 0.5.
        hit[static_cast<size_t>(r * kBins)] = true;
    }
    int filled = 0;
    for (bool h : hit) filled += h ? 1 : 0;
    eng::Log::Info("Average: " + eng::NumberText::Shortest(sum / kDraws) +
                   " filled=" + eng::NumberText::Shortest(static_cast<double>(filled) / kBins));
}

}  // namespace Zelto::Statistics
