/*
 * Keeps the eased camera state apart from the goals it moves towards. The fitting methods write
 * only goals, so they can run every frame without a visible jump; ManualUpdate or Converge then
 * changes the state and passes it to the transform through Place. The solvers use the camera's
 * current field of view, not its goal.
 */
#include "toolkit/CameraController.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace Zelto {

using eng::Quaternion;
using eng::Vector3;

namespace {

// Half the view's height at depth 1; a 60 degree field of view gives about 0.577.
float HalfTan(const eng::Camera& c) { return std::tan(c.fieldOfView * 0.5f * eng::Mathf::Deg2Rad); }

// Gives the zero vector for very short input, which ManualUpdate relies on to detect a missing
// direction.
Vector3 SafeNormal(Vector3 v) {
    float m = v.Magnitude();
    return m < 1e-5f ? Vector3{} : v / m;
}

}  // namespace

// Goals start equal to the current pose, so updating before any fit leaves the camera where it is.
CameraController::CameraController(eng::Camera& cam, eng::Transform& control)
    : controlTransform(&control), camera(&cam) {
    eng::Transform* t = cam.transform();
    position = PositionGoal = t->position();
    target = TargetGoal = position + t->forward();
    upVector = UpVectorGoal = t->up();
    FieldOfViewGoal = cam.fieldOfView;
}

void CameraController::FitByMoveSphere(Vector3 forward, Vector3 center, float radius, float topMargin, float bottomMargin) {
    if (!camera) return;
    float t = HalfTan(*camera), a = camera->aspect();
    float share = 1.0f - bottomMargin - topMargin;
    // The negated comparisons also reject NaN; the earlier goals then stay in force.
    if (!(share > 0.0f) || !(t > 0.0f) || !(a > 0.0f)) return;  // margins that leave no view
    // f is half the view height at the sphere's centre. With radius 1 and both margins 0.1, the
    // share is 0.8 and f is 1.25.
    float f = radius / share;
    // Camera and target rise together, so the sphere sits lower in the view when the top margin is
    // larger. Radius 1 with margins 0.2 and 0 gives f 1.25 and shift 0.25: the view spans -1 to
    // 1.5.
    float shift = (topMargin - bottomMargin) * f;
    // The first distance fits the height, the second the width; the larger satisfies both.
    float distance = std::max(f / t, radius / (a * t));
    Quaternion frame = Quaternion::LookRotation(forward, Vector3::up());
    PositionGoal = center + frame * Vector3(0, shift, -distance);
    TargetGoal = center + frame * Vector3(0, shift, 0);
}

Vector3 CameraController::SolveFitByMove(Vector3 from, Vector3 forward, float t, float a, float topMargin,
                                         float bottomMargin, float leftMargin, float rightMargin,
                                         const std::vector<Vector3>& points) {
    if (points.empty()) return from;
    Quaternion frame = Quaternion::LookRotation(forward, Vector3::up());
    Quaternion inv = Quaternion::Inverse(frame);
    // Index 0 is horizontal and 1 vertical; h holds the left and bottom edge slopes, l the right
    // and top ones. A margin of 0.1 moves an edge from t to 0.8 t.
    const float h[2] = {(2 * leftMargin - 1) * a * t, (2 * bottomMargin - 1) * t};
    const float l[2] = {(1 - 2 * rightMargin) * a * t, (1 - 2 * topMargin) * t};
    Vector3 local;
    float depth = FLT_MAX;
    for (int k = 0; k < 2; ++k) {
        if (std::fabs(h[k] - l[k]) < 1e-12f) return from;  // margins that leave no view
        // The binding points are chosen with the same (margin-shifted) slopes the solve uses: the
        // largest q - l z bounds the upper edge, the smallest q - h z the lower edge. Choosing them
        // with the full view's slopes could leave another point outside the shrunk view.
        float upper = -FLT_MAX, lowerV = FLT_MAX;
        for (const Vector3& p : points) {
            Vector3 q = inv * (p - from);
            upper = std::max(upper, q[k] - l[k] * q.z);
            lowerV = std::min(lowerV, q[k] - h[k] * q.z);
        }
        // Both edge lines must pass through the camera: c - l d = upper and c - h d = lowerV,
        // solved for offset c and depth d. With slopes -1 and 1 and points at -1 and 1 on depth 0,
        // c is 0 and d is -1.
        local[k] = (h[k] * upper - l[k] * lowerV) / (h[k] - l[k]);
        // The axis that needs the camera farther back decides the depth, so the points fit on
        // both.
        depth = std::min(depth, (upper - lowerV) / (h[k] - l[k]));
    }
    local.z = depth;
    return from + frame * local;
}

void CameraController::FitByMove(Vector3 forward, float topMargin, float bottomMargin, float leftMargin,
                                 float rightMargin, const std::vector<Vector3>& points) {
    if (!camera || !controlTransform) return;
    PositionGoal = SolveFitByMove(controlTransform->position(), forward, HalfTan(*camera), camera->aspect(), topMargin,
                                  bottomMargin, leftMargin, rightMargin, points);
    TargetGoal = PositionGoal + forward;
}

void CameraController::Place() {
    if (controlTransform) {
        controlTransform->SetPosition(position);
        Vector3 look = target - position;
        // With the target on the camera there is no look direction, so the old rotation stays.
        if (look.Magnitude() > 1e-6f) controlTransform->SetRotation(Quaternion::LookRotation(look, upVector));
    }
}

void CameraController::Converge() {
    position = PositionGoal;
    target = TargetGoal;
    upVector = UpVectorGoal;
    if (camera) camera->fieldOfView = FieldOfViewGoal;
    Place();
}

void CameraController::ManualUpdate(float deltaTime) {
    // A share above 1 would overshoot and swing ever wider; at most the whole way.
    float k = std::clamp(Stiffness * deltaTime, 0.0f, 1.0f);
    // NaN passes through the clamp and would spoil the eased state for good.
    if (!std::isfinite(k)) return;
    Vector3 previous = position;
    position += (PositionGoal - position) * k;
    // The old target belongs to the old position, so the direction is measured from there although
    // position has already moved.
    Vector3 dir = SafeNormal(target - previous);
    Vector3 goalDir = SafeNormal(TargetGoal - PositionGoal);
    if (dir == Vector3{}) dir = goalDir;
    Quaternion turn = Quaternion::Slerp(Quaternion::identity(), Quaternion::FromToRotation(dir, goalDir), k);
    dir = SafeNormal(turn * dir);
    // Direction and distance ease separately; moving the target in a straight line could drag it
    // through the camera on a large turn. From 10 towards 20 with k 0.25, the distance becomes
    // 12.5.
    float distance = (target - previous).Magnitude();
    distance += ((TargetGoal - PositionGoal).Magnitude() - distance) * k;
    target = position + dir * distance;
    upVector += (UpVectorGoal - upVector) * k;
    Place();
    if (camera) camera->fieldOfView += (FieldOfViewGoal - camera->fieldOfView) * k;
}

}  // namespace Zelto
