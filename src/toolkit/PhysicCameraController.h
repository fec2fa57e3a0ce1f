// Zelto::PhysicCameraController: moves a camera body by physics towards a goal pose — every
// physics step a 3D position PID gives the force and a rotation PID the torque (Pid controllers of
// the toolkit), and the body's pose is copied to `controlTransform`. FitByMove sets the goal with
// the same solver as CameraController. Its owner calls ManualStart once and ManualFixedUpdate every
// physics step.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/render/Camera.h"
#include "toolkit/PidController3.h"
#include "toolkit/PidControllerRotation.h"
#include "toolkit/PidSettings.h"

namespace Zelto {

class PhysicCameraController final : public eng::Component {
public:
    eng::Ref<eng::Rigidbody> rigidbody;
    std::shared_ptr<PidSettings> positionPid = std::make_shared<PidSettings>(1.0f, 0.1f, 0.05f);
    std::shared_ptr<PidSettings> rotationPid = std::make_shared<PidSettings>(1.0f, 0.1f, 0.05f);
    eng::Ref<eng::Camera> camera;
    eng::Ref<eng::Transform> controlTransform;
    eng::Vector3 upVectorHint{0, 1, 0};
    eng::Vector3 positionGoal;
    eng::Quaternion rotationGoal = eng::Quaternion::identity();
    std::vector<eng::Vector3> tmpPoints;
    std::optional<PidController3> positionController;
    std::optional<PidControllerRotation> rotationController;

    void ManualStart();
    void FitByMove(eng::Vector3 forward, float topMargin, float bottomMargin, float leftMargin, float rightMargin,
                   const std::vector<eng::Vector3>& points);
    void ManualFixedUpdate(float deltaTime);
    void Converge();
    void SetUpVectorHint(eng::Vector3 v) { upVectorHint = v; }
    void OverridePidSettings(std::shared_ptr<PidSettings> position, std::shared_ptr<PidSettings> rotation);
    void ResetPidSettings();

    void OnCollisionEnter(const eng::Collision& collision) override;
};

}  // namespace Zelto
