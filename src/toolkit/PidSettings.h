// Gains of the Zelto PID controllers. Controllers hold their gains through a shared pointer, so
// tuning one PidSettings object retunes every controller that holds it.
#pragma once

namespace Zelto {

class PidSettings {
public:
    float kp = 0.0f;
    float ki = 0.0f;
    float kd = 0.0f;

    PidSettings() = default;
    PidSettings(float kp_, float ki_, float kd_) : kp(kp_), ki(ki_), kd(kd_) {}
};

}  // namespace Zelto
