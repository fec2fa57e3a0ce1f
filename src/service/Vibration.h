// Vibration: the thin static bridge to the phone's system vibrator service. The handles are taken
// once, on first use, from the vibrator service the platform layer installs (an Android or iPhone
// build does so at start-up); this desktop build installs none, so the time and pattern vibrations
// and Cancel do nothing here and HasVibrator is false. The default vibration is the engine's own
// and works on any platform: here a short rumble of a connected game controller, if it has one.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

class Vibration {
public:
    // The operations used of the system vibrator service.
    class Service {
    public:
        virtual ~Service() = default;
        virtual void Vibrate(int64_t milliseconds) = 0;
        virtual void Vibrate(const std::vector<int64_t>& pattern, int repeat) = 0;
        virtual void Cancel() = 0;
        virtual bool HasVibrator() = 0;
    };

    // Installs (or with nullptr removes) the device's vibrator service.
    static void InstallService(std::unique_ptr<Service> service);

    static void Vibrate(int64_t milliseconds);
    // `pattern`: alternating off/on durations in milliseconds; `repeat`: index to repeat from, -1: none.
    static void Vibrate(const std::vector<int64_t>& pattern, int repeat);
    static void Vibrate();
    static bool HasVibrator();
    static void Cancel();
    // True on an Android or iPhone build.
    static bool IsOnMobile();

    // Length of the engine's default vibration.
    static constexpr unsigned kDefaultMilliseconds = 400;
};
