// Motor and limit settings of the 2D hinge and slider joints. Hinge values are degrees (per second);
// slider values are world units (per second), and a slider's maxMotorTorque is a force in newtons.
#pragma once

namespace eng {

struct JointMotor2D {
    float motorSpeed = 0.0f;
    float maxMotorTorque = 10000.0f;
    bool operator==(const JointMotor2D&) const = default;
};

struct JointAngleLimits2D {
    float min = 0.0f;
    float max = 359.0f;
    bool operator==(const JointAngleLimits2D&) const = default;
};

struct JointTranslationLimits2D {
    float min = 0.0f;
    float max = 0.0f;
    bool operator==(const JointTranslationLimits2D&) const = default;
};

}  // namespace eng
