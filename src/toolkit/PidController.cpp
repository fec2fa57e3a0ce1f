#include "toolkit/PidController.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Rigidbody2D.h"

void PidController::Start() {
    _angulerPID.emplace(_axisP, _axisI, _axisD);
    _rigidbody = eng::Ref<eng::Rigidbody2D>(GetComponent<eng::Rigidbody2D>());
    _joint = eng::Ref<eng::HingeJoint2D>(GetComponent<eng::HingeJoint2D>());
}

void PidController::Update() {
    if (!_angulerPID) return;
    _angulerPID->kP = _axisP;
    _angulerPID->kI = _axisI;
    _angulerPID->kD = _axisD;
}

void PidController::FixedUpdate() {
    if (!_angulerPID || !_rigidbody || !_joint) return;
    const eng::Engine* engine = sceneObject()->scene()->engine();
    if (!engine) return;
    const float current = eng::Mathf::Repeat(transform()->eulerAngles().z, 360.0f);
    _lastError = PID::AngleError(targetRotation, current);
    const float out =
        _angulerPID->GetOutput(_lastError, engine->time.fixedDeltaTime, _rigidbody->angularVelocity());
    // The engine's hinge speed is counter-clockwise positive for the joint's own body, the same
    // sense as a positive torque, so motor and torque both turn the body towards the target.
    _joint->motor.motorSpeed = out;
    _rigidbody->AddTorque(out, eng::ForceMode2D::Force);
}

ENG_COMPONENT(PidController, "PidController") {
    r.Field("targetRotation", &PidController::targetRotation)
        .Field("_axisP", &PidController::_axisP)
        .Field("_axisI", &PidController::_axisI)
        .Field("_axisD", &PidController::_axisD);
}
