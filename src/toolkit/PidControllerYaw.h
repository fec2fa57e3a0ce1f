// Turns a body about its natural y axis so that its natural forward (+z) swings towards a goal
// direction in the x-z plane.
#pragma once
#include "toolkit/PidControllerRotationBase.h"

namespace Zelto {

class PidControllerYaw final : public PidControllerRotationBase {
public:
    PidControllerYaw(std::shared_ptr<PidSettings> settings_, eng::Quaternion localToNatural_)
        : PidControllerRotationBase(std::move(settings_), localToNatural_) {}
    explicit PidControllerYaw(std::shared_ptr<PidSettings> settings_)
        : PidControllerRotationBase(std::move(settings_), eng::Quaternion::identity()) {}

    using PidControllerRotationBase::Update;
    // The goal is r's forward.
    eng::Vector3 Update(eng::Quaternion x, eng::Quaternion r, float deltaTime) override;
    eng::Vector3 Update(eng::Quaternion q, eng::Vector3 forwardWorld, float deltaTime);
};

}  // namespace Zelto
