// Turns a body about its natural z axis so that its natural up (+y) tilts towards a goal direction
// in the x-y plane.
#pragma once
#include "toolkit/PidControllerRotationBase.h"

namespace Zelto {

class PidControllerRoll final : public PidControllerRotationBase {
public:
    PidControllerRoll(std::shared_ptr<PidSettings> settings_, eng::Quaternion localToNatural_)
        : PidControllerRotationBase(std::move(settings_), localToNatural_) {}
    explicit PidControllerRoll(std::shared_ptr<PidSettings> settings_)
        : PidControllerRotationBase(std::move(settings_), eng::Quaternion::identity()) {}

    using PidControllerRotationBase::Update;
    // The goal is r's up.
    eng::Vector3 Update(eng::Quaternion x, eng::Quaternion r, float deltaTime) override;
    eng::Vector3 Update(eng::Quaternion q, eng::Vector3 upWorld, float deltaTime);
};

}  // namespace Zelto
