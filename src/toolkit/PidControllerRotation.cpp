/*
 * Turns the gap between two orientations into a rotation vector and feeds it to the shared PID
 * step, giving a torque in world axes. Log does the conversion, and both methods print diagnostics
 * when the debug switch is 1.
 */
#include "toolkit/PidControllerRotation.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/core/NumberText.h"
#include "toolkit/VectorText.h"
#include "toolkit/PidDebug.h"

namespace Zelto {

using eng::Quaternion;
using eng::Vector3;

Vector3 PidControllerRotation::Update(Quaternion x, Quaternion r, float deltaTime, float updateRatio) {
    // Satisfies d * x = r * localToNatural, so d is the remaining turn expressed in world space.
    Quaternion d = r * localToNatural * Quaternion::Inverse(x);
    Vector3 e = Log(d) * updateRatio;
    // Saved for the diagnostic text, because Step overwrites prevE.
    Vector3 previous = state.prevE;
    Vector3 output = Step(e, deltaTime);
    if (PidDebug::D == 1) {
        Quaternion goal = r * localToNatural;
        std::string text = "T:" + VectorText::Fixed(output, 4) + " E:" + VectorText::Fixed(previous, 4) +
                           " -> " + VectorText::Fixed(e, 4);
        text += "\n\tX=" + VectorText::Fixed(x, 4) + "\tR=" + VectorText::Fixed(r, 4) +
                "\tDQ=" + VectorText::Fixed(d, 4) + "\tES=" + VectorText::Fixed(state.eSum, 4);
        text += "\n\t\tF=" + VectorText::Fixed(x * Vector3::forward(), 4) +
                "\tGF=" + VectorText::Fixed(goal * Vector3::forward(), 4);
        text += "\n\t\tU=" + VectorText::Fixed(x * Vector3::up(), 4) +
                "\tGU=" + VectorText::Fixed(goal * Vector3::up(), 4) + "\n";
        eng::Log::Warning(text);
    }
    return output;
}

Vector3 PidControllerRotation::Log(Quaternion q) {
    float s = q.x * q.x + q.y * q.y + q.z * q.z;
    // No vector part means no axis, and the division below would be 0 / 0.
    if (s == 0.0f) return Vector3::zero();
    constexpr float pi = eng::Mathf::PI;
    // Rounding can push w slightly beyond 1, where acos returns NaN.
    float angle = 2.0f * std::acos(eng::Mathf::Clamp(q.w, -1.0f, 1.0f));
    // A 270 degree turn (4.712) becomes -1.571, which reverses the vector and turns 90 degrees the
    // other way.
    if (angle >= pi) angle -= 2.0f * pi;
    Vector3 result = Vector3(q.x, q.y, q.z) * (angle / std::sqrt(s));
    if (PidDebug::D == 1)
        eng::Log::Info("Log: " + eng::NumberText::Fixed(angle, 4) + " " + eng::NumberText::Fixed(s, 4) + " " +
                       VectorText::Fixed(result, 4) + " " + VectorText::Fixed(q, 4));
    return result;
}

}  // namespace Zelto
