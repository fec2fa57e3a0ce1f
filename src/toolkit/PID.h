// A scalar proportional-integral-derivative controller of the 2D set. The integral already includes
// the current step, and the derivative term is taken from the first step on (the previous error
// starts at 0).
#pragma once

class PID {
public:
    float kP = 1.0f;
    float kI = 1.0f;
    float kD = 0.1f;

    PID() = default;
    PID(float p, float i, float d) : kP(p), kI(i), kD(d) {}

    // `velocity` is accepted for the callers' convenience and not used. A deltaTime of 0 or less
    // adds no derivative term (it would divide by zero).
    float GetOutput(float error, float deltaTime, float velocity);

    // The shortest turn in degrees, in (-180, 180], from `current` to `target` (both any angle):
    // the error an angle controller feeds to GetOutput.
    static float AngleError(float target, float current);

private:
    float _prevError = 0.0f;
    float _i = 0.0f;
};
