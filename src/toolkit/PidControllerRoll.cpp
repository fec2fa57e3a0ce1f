/*
 * Measures the goal's tilt about natural z and lets Drive turn it into a world torque.
 */
#include "toolkit/PidControllerRoll.h"

#include <cmath>

namespace Zelto {

eng::Vector3 PidControllerRoll::Update(eng::Quaternion x, eng::Quaternion r, float deltaTime) {
    return Update(x, r * eng::Vector3::up(), deltaTime);
}

eng::Vector3 PidControllerRoll::Update(eng::Quaternion q, eng::Vector3 upWorld, float deltaTime) {
    eng::Quaternion a = WorldToNatural(q);
    eng::Vector3 v = (a * upWorld.Normalized()).Normalized();
    float angle = std::atan2(-v.x, v.y);
    // Shrinks to 0 as the goal nears the z axis, fading out an angle that becomes undefined there.
    float m = std::sqrt(v.x * v.x + v.y * v.y);
    return Drive(a, angle, m, eng::Vector3::forward(), deltaTime, "Roll", "GY", upWorld);
}

}  // namespace Zelto
