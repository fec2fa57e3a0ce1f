// Zelto::HyperCasual::IVibrator: how the game asks for a vibration. The service hub implements it
// behind the service layer's own vibration switch; the game gets it from the hub's Vibrator().
#pragma once

namespace Zelto::HyperCasual {

class IVibrator {
public:
    virtual ~IVibrator() = default;
    // The device can vibrate.
    virtual bool HasVibrator() const = 0;
    // The service layer's switch; off means the vibrate calls do nothing.
    virtual bool VibrationEnabled() const = 0;
    virtual void SetEnableVibration(bool enabled) = 0;
    virtual void VibrateWeak() = 0;
    virtual void VibrateStrong() = 0;
};

}  // namespace Zelto::HyperCasual
