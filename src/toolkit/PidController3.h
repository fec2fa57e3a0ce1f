// Zelto's 3-vector PID controller: the scalar controller applied to each component at once.
#pragma once
#include "engine/math/Vector3.h"
#include "toolkit/PidControllerCore.h"

namespace Zelto {

class PidController3 : public PidControllerCore<eng::Vector3> {
public:
    explicit PidController3(std::shared_ptr<PidSettings> settings_)
        : PidControllerCore(std::move(settings_)) {}

    eng::Vector3 Update(eng::Vector3 x, eng::Vector3 r, float deltaTime) { return Step(r - x, deltaTime); }
};

}  // namespace Zelto
