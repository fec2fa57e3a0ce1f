// Zelto::CameraController: eases a perspective camera's position, look target, up vector and field
// of view towards goals, and sets those goals with two framing solvers: FitByMoveSphere (a sphere
// seen along a direction, with top and bottom margins) and FitByMove (points seen along a
// direction, with margins on all four sides, moving the camera only). A plain object: its owner
// calls ManualUpdate every frame (CameraFollowRig does so for a scene).
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace Zelto {

class CameraController {
public:
    CameraController(eng::Camera& camera, eng::Transform& controlTransform);

    eng::Vector3 PositionGoal, TargetGoal, UpVectorGoal;
    float FieldOfViewGoal = 60.0f;
    float Stiffness = 1.0f;

    eng::Ref<eng::Transform> controlTransform;
    eng::Ref<eng::Camera> camera;
    eng::Vector3 position, target, upVector;
    std::vector<eng::Vector3> tmpPoints;

    // Margins are shares of the view height.
    void FitByMoveSphere(eng::Vector3 forward, eng::Vector3 center, float radius, float topMargin, float bottomMargin);
    // Margins are shares of the view height (top, bottom) and width (left, right).
    void FitByMove(eng::Vector3 forward, float topMargin, float bottomMargin, float leftMargin, float rightMargin,
                   const std::vector<eng::Vector3>& points);
    // Jumps to the goals.
    void Converge();
    // One easing step: each value moves the share Stiffness * deltaTime (at most all) of the way.
    void ManualUpdate(float deltaTime);

    // The FitByMove solver: the camera position that frames `points` seen along `forward` from the
    // look-at frame at `from`, for a view of half-tangent t and aspect a. Shared with
    // PhysicCameraController.
    static eng::Vector3 SolveFitByMove(eng::Vector3 from, eng::Vector3 forward, float t, float a, float topMargin,
                                       float bottomMargin, float leftMargin, float rightMargin,
                                       const std::vector<eng::Vector3>& points);

private:
    void Place();
};

}  // namespace Zelto
