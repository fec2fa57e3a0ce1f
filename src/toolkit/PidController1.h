// Zelto's scalar PID controller: drives a measured value x towards a goal r.
#pragma once
#include "toolkit/PidControllerCore.h"

namespace Zelto {

class PidController1 : public PidControllerCore<float> {
public:
    explicit PidController1(std::shared_ptr<PidSettings> settings_)
        : PidControllerCore(std::move(settings_)) {}

    float Update(float x, float r, float deltaTime) { return Step(r - x, deltaTime); }
};

}  // namespace Zelto
