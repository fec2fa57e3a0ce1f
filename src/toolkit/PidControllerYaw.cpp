/*
 * Finds the heading error about natural y and passes it to Drive for the world torque.
 */
#include "toolkit/PidControllerYaw.h"

#include <cmath>

namespace Zelto {

eng::Vector3 PidControllerYaw::Update(eng::Quaternion x, eng::Quaternion r, float deltaTime) {
    return Update(x, r * eng::Vector3::forward(), deltaTime);
}

eng::Vector3 PidControllerYaw::Update(eng::Quaternion q, eng::Vector3 forwardWorld, float deltaTime) {
    eng::Quaternion a = WorldToNatural(q);
    eng::Vector3 v = a * forwardWorld.Normalized();
    // A goal along +x gives +pi/2; no sign flip is needed, since positive turns about y swing +z
    // towards +x.
    float angle = std::atan2(v.x, v.z);
    float m = std::sqrt(v.x * v.x + v.z * v.z);
    return Drive(a, angle, m, eng::Vector3::up(), deltaTime, "Yaw", "GZ", forwardWorld);
}

}  // namespace Zelto
