// Base of the single-axis rotation controllers (pitch, yaw, roll): a scalar PID controller on the
// angle between the body's natural axis and a goal direction, returning a torque about that axis in
// world space. localToNatural turns the body's local frame into its natural frame (identity when the
// two agree).
#pragma once
#include <memory>
#include <string_view>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "toolkit/PidController1.h"

namespace Zelto {

class PidControllerRotationBase : public PidController1 {
public:
    eng::Quaternion localToNatural;

    PidControllerRotationBase(std::shared_ptr<PidSettings> settings_, eng::Quaternion localToNatural_)
        : PidController1(std::move(settings_)), localToNatural(localToNatural_) {}

    using PidController1::Update;
    // Torque that turns the body at rotation x towards the goal rotation r.
    virtual eng::Vector3 Update(eng::Quaternion x, eng::Quaternion r, float deltaTime) = 0;

    // Brings x into [-pi, pi] with a single wrap of 2pi.
    static float NormalizeRadian(float x);

protected:
    // World to the body's natural frame for a body at rotation q.
    eng::Quaternion WorldToNatural(eng::Quaternion q) const {
        return localToNatural * eng::Quaternion::Inverse(q);
    }
    // Runs the scalar controller on magnitude * wrapped angle and returns the torque about
    // naturalAxis, turned back into world space. Writes the diagnostic line when PidDebug::D is 1.
    eng::Vector3 Drive(eng::Quaternion worldToNatural, float angle, float magnitude, eng::Vector3 naturalAxis,
                       float deltaTime, std::string_view name, std::string_view goalLabel, eng::Vector3 goal);
};

}  // namespace Zelto
