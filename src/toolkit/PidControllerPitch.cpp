/*
 * Reduces either goal form to a signed angle about natural x, which Drive turns into a world
 * torque.
 */
#include "toolkit/PidControllerPitch.h"

#include <cmath>

namespace Zelto {

eng::Vector3 PidControllerPitch::Update(eng::Quaternion x, eng::Quaternion r, float deltaTime) {
    return Update(x, r * eng::Vector3::forward(), deltaTime);
}

eng::Vector3 PidControllerPitch::Update(eng::Quaternion q, eng::Vector3 forwardWorld, float deltaTime) {
    eng::Quaternion a = WorldToNatural(q);
    eng::Vector3 v = (a * forwardWorld.Normalized()).Normalized();
    // A goal straight up, v = (0, 1, 0), gives -pi/2, as positive turns about x lower +z.
    float angle = std::atan2(-v.y, v.z);
    float m = std::sqrt(v.y * v.y + v.z * v.z);
    return Drive(a, angle, m, eng::Vector3::right(), deltaTime, "Pitch", "GZ", forwardWorld);
}

}  // namespace Zelto
