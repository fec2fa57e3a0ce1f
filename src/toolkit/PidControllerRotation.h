// Zelto's 3D orientation PID controller: the error is the rotation from the body's current
// orientation to its goal, taken as a rotation vector (axis times angle, radians), and the output is
// a torque vector. localToNatural turns the body's local frame into its natural frame.
#pragma once
#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "toolkit/PidControllerCore.h"

namespace Zelto {

class PidControllerRotation final : public PidControllerCore<eng::Vector3> {
public:
    eng::Quaternion localToNatural;

    PidControllerRotation(std::shared_ptr<PidSettings> settings_, eng::Quaternion localToNatural_)
        : PidControllerCore(std::move(settings_)), localToNatural(localToNatural_) {}
    explicit PidControllerRotation(std::shared_ptr<PidSettings> settings_)
        : PidControllerRotation(std::move(settings_), eng::Quaternion::identity()) {}

    // Torque that turns a body at rotation x towards the goal r; updateRatio scales the error.
    eng::Vector3 Update(eng::Quaternion x, eng::Quaternion r, float deltaTime, float updateRatio);

    // Rotation vector of q: its axis times its angle in radians, the angle taken in [-pi, pi) so the
    // short way round is used. The identity gives the zero vector.
    static eng::Vector3 Log(eng::Quaternion q);
};

}  // namespace Zelto
