/*
 * Supplies real and simulated time, plus local offset and ISO 8601 text derived from a clock's
 * UtcNow.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace eng {

namespace {
double SystemNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}
double SteadyNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

int64_t Clock::LocalOffsetSeconds() const {
    // The offset is looked up for the clock's own time, so a simulated clock gets the daylight
    // saving state of its simulated date.
    std::time_t t = static_cast<std::time_t>(UtcNow());
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_gmtoff;
}

std::string Clock::UtcIso8601() const { return FormatIso8601(UtcNow()); }

std::string FormatIso8601(double utcSeconds) {
    // Floor, not truncation, keeps the milliseconds non-negative before 1970: -0.25 gives whole -1
    // and 750 ms, printed as 23:59:59.750 on 1969-12-31.
    double whole = std::floor(utcSeconds);
    int ms = static_cast<int>((utcSeconds - whole) * 1000.0);
    std::time_t t = static_cast<std::time_t>(whole);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
    return buf;
}

// Steady time has an arbitrary origin, so the start is subtracted to make Realtime count from
// zero.
RealClock::RealClock() : _start(SteadyNow()) {}
double RealClock::UtcNow() const { return SystemNow(); }
double RealClock::Realtime() const { return SteadyNow() - _start; }

SimulatedClock::SimulatedClock(double startUtc) : _startUtc(startUtc < 0 ? SystemNow() : startUtc) {}

}  // namespace eng
