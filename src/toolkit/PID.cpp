/*
 * Turns an error into a control output, carrying the integral and previous error between calls.
 */
#include "toolkit/PID.h"

#include "engine/math/Mathf.h"

float PID::GetOutput(float error, float deltaTime, float /*velocity*/) {
    _i += error * deltaTime * kI;
    float output = kP * error + _i;
    if (deltaTime > 0.0f) output += kD * (error - _prevError) / deltaTime;
    _prevError = error;
    return output;
}

float PID::AngleError(float target, float current) {
    // From 350 to 10, Repeat(-340, 360) gives a turn of 20.
    float error = eng::Mathf::Repeat(target - eng::Mathf::Repeat(current, 360.0f), 360.0f);
    return error > 180.0f ? error - 360.0f : error;
}
