/*
 * Steers a physics body towards a goal pose with forces and torques, and registers the component's
 * content fields. ManualStart creates the two controllers and takes the present pose as the goal;
 * until then the fixed update does nothing. FitByMove later replaces the goal, which each fixed
 * update chases. Converge skips the chase and places everything on the goal at once.
 */
#include "toolkit/PhysicCameraController.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics3d/Collision.h"
#include "toolkit/CameraController.h"

namespace Zelto {

using eng::Quaternion;
using eng::Vector3;

// Starting from the current pose means there is no jump towards a default goal. Calling it again
// builds fresh controllers, which drops their accumulated error and any overridden gains.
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
    // Half the field of view is converted to radians for the tangent; 60 degrees gives tan(30
    // degrees), about 0.577.
    float t = std::tan(camera->fieldOfView * 0.5f * eng::Mathf::Deg2Rad);
    positionGoal = CameraController::SolveFitByMove(from, forward, t, camera->aspect(), topMargin, bottomMargin,
                                                    leftMargin, rightMargin, points);
    rotationGoal = Quaternion::LookRotation(forward, upVectorHint);
}

void PhysicCameraController::ManualFixedUpdate(float deltaTime) {
    // Empty controllers mean ManualStart has not run yet.
    if (!rigidbody || !positionController || !rotationController) return;
    Vector3 force = positionController->Update(rigidbody->position(), positionGoal, deltaTime);
    Vector3 torque = rotationController->Update(rigidbody->rotation(), rotationGoal, deltaTime, 1.0f);
    rigidbody->AddForce(force);
    rigidbody->AddTorque(torque);
    if (controlTransform) controlTransform->SetPositionAndRotation(rigidbody->position(), rigidbody->rotation());
}

// The velocities are cleared so the body does not drift off the goal, and the controllers are
// reset so that old integral and derivative history does not push it away on the next step.
// Without a rigidbody, controlTransform is still moved.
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

// A null argument leaves that controller's gains alone, since SetSettings throws on null. The
// accumulated error is kept, and positionPid and rotationPid are not changed, so ResetPidSettings
// can return to them. Before ManualStart this has no effect.
void PhysicCameraController::OverridePidSettings(std::shared_ptr<PidSettings> position,
                                                 std::shared_ptr<PidSettings> rotation) {
    if (position && positionController) positionController->SetSettings(std::move(position));
    if (rotation && rotationController) rotationController->SetSettings(std::move(rotation));
}

// The controllers share these objects, so editing gains in place takes effect at the next step,
// while assigning a new object to positionPid or rotationPid needs this call or ManualStart.
void PhysicCameraController::ResetPidSettings() {
    if (positionController) positionController->SetSettings(positionPid);
    if (rotationController) rotationController->SetSettings(rotationPid);
}

void PhysicCameraController::OnCollisionEnter(const eng::Collision& collision) {
    eng::Log::Info("PhysicCamera Collision " + (collision.gameObject ? collision.gameObject->name() : std::string()));
}

}  // namespace Zelto

namespace {

// Gains as content stores them: {"kp": 1, "ki": 0.1, "kd": 0.05}.
eng::Status LoadGains(std::shared_ptr<Zelto::PidSettings>& s, std::string_view text) {
    // Parsing without exceptions turns malformed text into a value that is not an object, so it
    // fails the check below.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return eng::Status::Fail("expected {\"kp\": .., \"ki\": .., \"kd\": ..}");
    // Working on a copy keeps the old gains when a later key is bad, and absent keys keep their
    // current values: {"kd": 0.2} over 1, 0.1, 0.05 gives 1, 0.1, 0.2.
    auto g = std::make_shared<Zelto::PidSettings>(*s);
    for (auto [key, field] : {std::pair{"kp", &g->kp}, std::pair{"ki", &g->ki}, std::pair{"kd", &g->kd}})
        if (j.contains(key)) {
            if (!j[key].is_number()) return eng::Status::Fail(std::string(key) + " must be a number");
            *field = j[key].get<float>();
        }
    s = g;
    return eng::Status::Ok();
}
std::string SaveGains(const std::shared_ptr<Zelto::PidSettings>& s) {
    return nlohmann::json{{"kp", s->kp}, {"ki", s->ki}, {"kd", s->kd}}.dump();
}

}  // namespace

// The goals and controllers are not registered, as ManualStart sets them at run time.
ENG_COMPONENT(Zelto::PhysicCameraController, "Zelto.PhysicCameraController") {
    using Zelto::PhysicCameraController;
    r.Custom<std::shared_ptr<Zelto::PidSettings>>("positionPid", &PhysicCameraController::positionPid, LoadGains, SaveGains)
        .Custom<std::shared_ptr<Zelto::PidSettings>>("rotationPid", &PhysicCameraController::rotationPid, LoadGains, SaveGains)
        .Field("rigidbody", &PhysicCameraController::rigidbody)
        .Field("camera", &PhysicCameraController::camera)
        .Field("controlTransform", &PhysicCameraController::controlTransform)
        .Field("upVectorHint", &PhysicCameraController::upVectorHint);
}
