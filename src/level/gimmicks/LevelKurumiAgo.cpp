/*
 * Moves a jaw back and forth by rewriting its slider joint's motor on a timer. Start creates the
 * endless CoStart routine and Update steps it.
 */
#include "level/gimmicks/LevelKurumiAgo.h"

#include <limits>

#include "engine/content/ComponentRegistry.h"
#include "engine/physics2d/SliderJoint2D.h"

ENG_COMPONENT(LevelKurumiAgo, "LevelKurumiAgo") {
    r.Field("slider", &LevelKurumiAgo::slider).Field("motor", &LevelKurumiAgo::motor);
}

void LevelKurumiAgo::Start() { coroutine = std::make_unique<ManualCoroutine>(CoStart(), true); }

void LevelKurumiAgo::Update() {
    if (coroutine) coroutine->MoveNext();
}

void LevelKurumiAgo::SetMotor(float speed, float force) {
    if (!slider) return;
    slider->motor = eng::JointMotor2D{speed, force};
}

eng::Routine LevelKurumiAgo::CoStart() {
    constexpr float kMaxForce = std::numeric_limits<float>::max();
    while (true) {
        if (motor) SetMotor(-kSpeed, kMaxForce);
        co_yield 0.25f;
        if (motor) SetMotor(kSpeed, kMaxForce);
        co_yield 0.25f;
        // Zero force keeps the motor from holding the jaw during the rest; speed 0 with the large
        // force would brake it.
        if (motor) SetMotor(0.0f, 0.0f);
        co_yield 1.0f;
    }
}
