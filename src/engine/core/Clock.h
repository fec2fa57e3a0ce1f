// The one source of wall-clock time. Every "now" of the system (pacing, play time, timestamps in
// reports) reads it. Window runs use the real clock; headless runs use a simulated clock that starts
// at the real time and advances only with the engine's unscaled frame time, so a 2-second headless
// run can live through minutes of game time and behave exactly like a long real session.
#pragma once
#include <cstdint>
#include <string>

namespace eng {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since 1970-01-01 UTC.
    virtual double UtcNow() const = 0;
    // Seconds since this clock started (monotonic).
    virtual double Realtime() const = 0;
    // Called by the engine at the start of every frame with the frame's unscaled delta.
    virtual void Advance(double /*seconds*/) {}
    // Offset of the local time zone from UTC, in seconds, at the current time.
    int64_t LocalOffsetSeconds() const;
    double LocalNow() const { return UtcNow() + static_cast<double>(LocalOffsetSeconds()); }
    // "YYYY-MM-DDTHH:MM:SS.mmmZ" of UtcNow().
    std::string UtcIso8601() const;
};

class RealClock final : public Clock {
public:
    RealClock();
    double UtcNow() const override;
    double Realtime() const override;

private:
    double _start;
};

class SimulatedClock final : public Clock {
public:
    // Starts at `startUtc` (seconds since 1970), or at the real current time when negative.
    explicit SimulatedClock(double startUtc = -1.0);
    double UtcNow() const override { return _startUtc + _elapsed; }
    double Realtime() const override { return _elapsed; }
    void Advance(double seconds) override { if (seconds > 0) _elapsed += seconds; }

private:
    double _startUtc;
    double _elapsed = 0.0;
};

// Formats seconds since 1970 (UTC) as "YYYY-MM-DDTHH:MM:SS.mmmZ".
std::string FormatIso8601(double utcSeconds);

}  // namespace eng
