// A jaw on a slider joint: the motor runs at -10 for 0.25 s, +10 for 0.25 s, then rests for 1 s,
// for ever. With `motor` off the joint's motor is never touched.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "frame/ManualCoroutine.h"

namespace eng {
class SliderJoint2D;
}

class LevelKurumiAgo final : public eng::Component {
public:
    static constexpr float kSpeed = 10.0f;

    eng::Ref<eng::SliderJoint2D> slider;
    bool motor = true;
    std::unique_ptr<ManualCoroutine> coroutine;

    void Start() override;
    void Update() override;
    eng::Routine CoStart();

private:
    void SetMotor(float speed, float force);
};
