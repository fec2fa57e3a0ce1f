#include "toolkit/PhysicCameraController.h"

#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics3d/Collision.h"
#include "toolkit/CameraController.h"

namespace Zelto {

using eng::Quaternion;
using eng::Vector3;

void PhysicCameraController::ManualStart() {
    eng::Transform* t = controlTransform ? controlTransform.get() : transform();
    positionGoal = t->position();
    rotationGoal = t->rotation();
    tmpPoints.clear();
    positionController.emplace(positionPid);
    rotationController.emplace(rotationPid);
}

void PhysicCameraController::FitByMove(Vector3 forward, float topMargin, float bottomMargin, float leftMargin,
                                       float rightMargin, const std::vector<Vector3>& points) {
    if (!camera) return;
    Vector3 from = rigidbody ? rigidbody->position() : transform()->position();
    float t = std::tan(camera->fieldOfView * 0.5f * eng::Mathf::Deg2Rad);
    positionGoal = CameraController::SolveFitByMove(from, forward, t, camera->aspect(), topMargin, bottomMargin,
                                                    leftMargin, rightMargin, points);
    rotationGoal = Quaternion::LookRotation(forward, upVectorHint);
}

void PhysicCameraController::ManualFixedUpdate(float deltaTime) {
    if (!rigidbody || !positionController || !rotationController) return;
    Vector3 force = positionController->Update(rigidbody->position(), positionGoal, deltaTime);
    Vector3 torque = rotationController->Update(rigidbody->rotation(), rotationGoal, deltaTime, 1.0f);
    rigidbody->AddForce(force);
    rigidbody->AddTorque(torque);
    if (controlTransform) controlTransform->SetPositionAndRotation(rigidbody->position(), rigidbody->rotation());
}

void PhysicCameraController::Converge() {
    if (rigidbody) {
        rigidbody->SetVelocity({});
        rigidbody->SetAngularVelocity({});
        rigidbody->transform()->SetPositionAndRotation(positionGoal, rotationGoal);
    }
    if (positionController) positionController->Reset();
    if (rotationController) rotationController->Reset();
    if (controlTransform) controlTransform->SetPositionAndRotation(positionGoal, rotationGoal);
}

void PhysicCameraController::OverridePidSettings(std::shared_ptr<PidSettings> position,
                                                 std::shared_ptr<PidSettings> rotation) {
    if (position && positionController) positionController->SetSettings(std::move(position));
    if (rotation && rotationController) rotationController->SetSettings(std::move(rotation));
}

void PhysicCameraController::ResetPidSettings() {
    if (positionController) positionController->SetSettings(positionPid);
    if (rotationController) rotationController->SetSettings(rotationPid);
}

void PhysicCameraController::OnCollisionEnter(const eng::Collision& collision) {
    eng::Log::Info("PhysicCamera Collision " + (collision.gameObject ? collision.gameObject->name() : std::string()));
}

}  // namespace Zelto

ENG_COMPONENT(Zelto::PhysicCameraController, "Zelto.PhysicCameraController") {
    using Zelto::PhysicCameraController;
    r.Field("rigidbody", &PhysicCameraController::rigidbody)
        .Field("camera", &PhysicCameraController::camera)
        .Field("controlTransform", &PhysicCameraController::controlTransform)
        .Field("upVectorHint", &PhysicCameraController::upVectorHint);
}
