// PidController: keeps a hinged 2D body at `targetRotation` (degrees about the view axis). Every
// physics step the shortest turn from the body's angle to the target goes through a PID; its output
// is both the speed of the hinge motor and a torque on the body. Needs a Rigidbody2D and a
// HingeJoint2D on the same object; without them it does nothing.
#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "toolkit/PID.h"

namespace eng {
class HingeJoint2D;
class Rigidbody2D;
}  // namespace eng

class PidController final : public eng::Component {
public:
    float targetRotation = 0.0f;
    // Gains, named as content stores them; meant to lie in 0..100, read again every frame.
    float _axisP = 1.0f;
    float _axisI = 0.0f;
    float _axisD = 0.1f;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // The error of the last physics step in degrees, in (-180, 180].
    float lastError() const { return _lastError; }

private:
    std::optional<PID> _angulerPID;
    eng::Ref<eng::Rigidbody2D> _rigidbody;
    eng::Ref<eng::HingeJoint2D> _joint;
    float _lastError = 0.0f;
};
