/*
 * Brings the points into the camera's frame, finds the two that bind the edges on each axis, and
 * solves for the position where those edges touch them. The full-view overload only supplies the
 * slopes.
 */
#include "toolkit/CameraUtil.h"

#include <cfloat>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

using eng::Quaternion;
using eng::Vector3;

namespace {
float HalfTan(const eng::Camera& c) { return std::tan(c.fieldOfView * 0.5f * eng::Mathf::Deg2Rad); }
}  // namespace

Vector3 CameraUtil::GetFocusPosition(eng::Camera& camera, std::vector<Vector3>& points) {
    float t = HalfTan(camera), a = camera.aspect();
    return GetFocusPosition(camera, points, -a * t, -t, a * t, t);
}

Vector3 CameraUtil::GetFocusPosition(eng::Camera& camera, std::vector<Vector3>& points, float x0, float y0, float x1,
                                     float y1) {
    eng::Transform* tr = camera.transform();
    Vector3 pos = tr->position();
    Quaternion rot = tr->rotation();
    // This return precedes the loop, so the points are still in world space here; after a full run
    // they are camera-local, and a caller needing the originals must keep a copy.
    if (points.empty() || !(x1 > x0) || !(y1 > y0)) return pos;
    Quaternion inv = Quaternion::Inverse(rot);
    // Per axis: the camera's lower edge passes through the point with the smallest c - lower * z,
    // its upper edge through the one with the largest c - upper * z.
    float lowMin[2] = {FLT_MAX, FLT_MAX}, highMax[2] = {-FLT_MAX, -FLT_MAX};
    const float lower[2] = {x0, y0}, upper[2] = {x1, y1};
    for (Vector3& p : points) {
        p = inv * (p - pos);
        for (int k = 0; k < 2; ++k) {
            lowMin[k] = std::min(lowMin[k], p[k] - lower[k] * p.z);
            highMax[k] = std::max(highMax[k], p[k] - upper[k] * p.z);
        }
    }
    Vector3 local;
    float depth = FLT_MAX;
    for (int k = 0; k < 2; ++k) {
        // Both edges touch when c - lower * d = lowMin and c - upper * d = highMax; subtracting
        // gives d. For slopes -1 and 1 and points at 0 and 4 with z = 0, d = (0 - 4) / 2 = -2 and
        // c = 4 - 2 = 2.
        float d = (lowMin[k] - highMax[k]) / (upper[k] - lower[k]);
        local[k] = highMax[k] + d * upper[k];
        // The axis that needs the camera further back decides the depth for both.
        depth = std::min(depth, d);
    }
    local.z = depth;
    return pos + rot * local;
}

eng::Vector2 CameraUtil::CalcFrustum(eng::Camera& camera, Vector3 point) {
    eng::Transform* tr = camera.transform();
    // Signed depth along the view direction, not the straight distance; a point behind the camera
    // gives negative sizes. At depth 5 with a 90 degree field of view the height is 10.
    float s = Vector3::Dot(point - tr->position(), tr->forward());
    float h = 2.0f * s * HalfTan(camera);
    return {h * camera.aspect(), h};
}
