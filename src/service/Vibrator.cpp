/*
 * Sends weak, strong and default vibrations through one gate that drops calls coming too soon and
 * catches standard exceptions. They share a single last-fired time, so a weak one can suppress a
 * strong one right after it.
 */
#include "service/Vibrator.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "sdk/Haptics.h"
#include "service/Vibration.h"

namespace Zelto::HyperCasual {

namespace {
void PlatformVibrate(int64_t ms) {
    if (Vibration::IsOnMobile()) {
        Vibration::Vibrate(ms);
        return;
    }
    // Both motors, for the requested length: the nearest a controller comes to a phone's buzz.
    if (ms > 0) Haptics::Rumble(0.5f, 1.0f, static_cast<unsigned>(ms));
}
}  // namespace

Vibrator& Vibrator::Instance() {
    static Vibrator instance;
    return instance;
}

Vibrator::Vibrator()
    : _enabled(Vibration::HasVibrator()), _timed(PlatformVibrate), _default([] { Vibration::Vibrate(); }) {}

// An empty function restores the built-in one, so both callables can always be invoked.
void Vibrator::SetDevice(Device timed, std::function<void()> defaultVibration) {
    _timed = timed ? std::move(timed) : Device(PlatformVibrate);
    _default = defaultVibration ? std::move(defaultVibration) : std::function<void()>([] { Vibration::Vibrate(); });
}

void Vibrator::VibrateWeak() {
    int64_t ms = _androidWeakDuration;
    Fire([this, ms] { _timed(ms); });
}

void Vibrator::VibrateStrong() {
    int64_t ms = _androidStrongDuration;
    Fire([this, ms] { _timed(ms); });
}

void Vibrator::VibrateDefault() {
    Fire([this] { _default(); });
}

bool Vibrator::PassesInterval() {
    if (!_clock) return false;
    double now = _clock->LocalNow();
    // Dropped calls leave the time alone: with minInterval 0.1 and a vibration at 1.00 s, 1.06 is
    // dropped and 1.12 passes.
    if (now - _lastFireTime < minInterval) return false;
    // Recorded before the call runs, so a throwing device still uses up the interval.
    _lastFireTime = now;
    return true;
}

void Vibrator::Fire(const std::function<void()>& call) {
    if (!PassesInterval()) return;
    try {
        call();
    } catch (const std::exception& e) {
        eng::Log::Exception(e, "Zelto.HyperCasual.Vibrator");
        if (_onError) _onError(e);
    }
}

}  // namespace Zelto::HyperCasual
