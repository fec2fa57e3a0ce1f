// Zelto::HyperCasual::Vibrator: turns weak, strong and default vibration requests into device
// vibrations of fixed lengths. Requests closer together than `minInterval` are dropped (a burst of
// contacts would otherwise buzz continuously), and a failing platform call is logged and handed to
// `OnError`, never to the caller. On a phone the lengths go to the system vibrator (Vibration); on
// this desktop platform they rumble a connected game controller, when there is one.
#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>

namespace eng {
class Clock;
}

namespace Zelto::HyperCasual {

class Vibrator {
public:
    static constexpr double minInterval = 0.125;  // seconds

    // The one instance the service layer uses, made on first use.
    static Vibrator& Instance();

    Vibrator();

    void VibrateWeak();
    void VibrateStrong();
    void VibrateDefault();

    // The device has a vibrator (read once, when the instance is made).
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool v) { _enabled = v; }
    int AndroidWeakDuration() const { return _androidWeakDuration; }
    void SetAndroidWeakDuration(int ms) { _androidWeakDuration = ms; }
    int AndroidStrongDuration() const { return _androidStrongDuration; }
    void SetAndroidStrongDuration(int ms) { _androidStrongDuration = ms; }
    // Settings of the iPhone build; nothing here reads them.
    bool IosOldVibratorReplacementEnabled() const { return _iosOldVibratorReplacementEnabled; }
    void SetIosOldVibratorReplacementEnabled(bool v) { _iosOldVibratorReplacementEnabled = v; }
    bool IosHasOldVibrator() const { return _iosHasOldVibrator; }
    void SetIosHasOldVibrator(bool v) { _iosHasOldVibrator = v; }
    using ErrorHandler = std::function<void(const std::exception&)>;
    const ErrorHandler& OnError() const { return _onError; }
    void SetOnError(ErrorHandler handler) { _onError = std::move(handler); }
    // Local time (seconds, the engine clock's LocalNow) of the last request that was let through.
    double lastFireTime() const { return _lastFireTime; }
    void SetLastFireTime(double t) { _lastFireTime = t; }

    // What makes the device vibrate for a number of milliseconds, and what the default vibration
    // does. Replaced by tests and by hosts with their own haptics; the platform's by default.
    using Device = std::function<void(int64_t milliseconds)>;
    void SetDevice(Device timed, std::function<void()> defaultVibration);

    // The clock that dates the requests, handed over by the engine's owner of vibration (the
    // hub); without one (none yet, or its engine is gone) no request is let through.
    const eng::Clock* clock() const { return _clock; }
    void SetClock(const eng::Clock* clock) { _clock = clock; }

private:
    bool PassesInterval();
    void Fire(const std::function<void()>& call);

    bool _enabled;
    int _androidWeakDuration = 5;
    int _androidStrongDuration = 100;
    bool _iosOldVibratorReplacementEnabled = false;
    bool _iosHasOldVibrator = false;
    ErrorHandler _onError;
    double _lastFireTime = std::numeric_limits<double>::lowest();
    const eng::Clock* _clock = nullptr;
    Device _timed;
    std::function<void()> _default;
};

}  // namespace Zelto::HyperCasual
