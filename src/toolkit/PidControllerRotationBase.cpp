/*
 * Reduces a turn about one axis to a scalar PID problem and converts the answer back to a
 * world-space torque. Drive wraps the angle, scales it, runs the inherited controller and rotates
 * the result out of the natural frame.
 */
#include "toolkit/PidControllerRotationBase.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "toolkit/VectorText.h"
#include "toolkit/PidDebug.h"

namespace Zelto {

// One wrap is enough for inputs within three pi of zero; 4 becomes about -2.283, while pi and -pi
// stay as they are.
float PidControllerRotationBase::NormalizeRadian(float x) {
    constexpr float pi = 3.14159265358979323846f;
    constexpr float twoPi = 2.0f * pi;
    if (x < -pi) return x + twoPi;
    if (x > pi) return x - twoPi;
    return x;
}

eng::Vector3 PidControllerRotationBase::Drive(eng::Quaternion worldToNatural, float angle, float magnitude,
                                              eng::Vector3 naturalAxis, float deltaTime,
                                              std::string_view name, std::string_view goalLabel,
                                              eng::Vector3 goal) {
    float r = NormalizeRadian(angle);
    // With a measured value of 0, the goal argument itself becomes the error.
    float f = Update(0.0f, magnitude * r, deltaTime);
    if (PidDebug::D == 1) {
        std::string line(name);
        line += ": CZ=" + VectorText::Fixed(worldToNatural * eng::Vector3::forward(), 4);
        line += " CY=" + VectorText::Fixed(worldToNatural * eng::Vector3::up(), 4);
        line += std::string(" ") + std::string(goalLabel) + "=" + VectorText::Fixed(goal, 4);
        // Logged after the update, so E is this step's error and ES already includes it.
        line += " F=" + eng::NumberText::Shortest(f) + " M=" + eng::NumberText::Shortest(magnitude) +
                " R=" + eng::NumberText::Shortest(r) + " E=" + eng::NumberText::Shortest(state.prevE) +
                " ES=" + eng::NumberText::Shortest(state.eSum);
        eng::Log::Info(line);
    }
    return eng::Quaternion::Inverse(worldToNatural) * (naturalAxis * f);
}

}  // namespace Zelto
