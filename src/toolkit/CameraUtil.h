// CameraUtil: where a perspective camera must stand to frame a set of points, and the size of its
// view at a depth. Camera-local frames have x right, y up, z forward; slopes are x/z (or y/z) of the
// view's edges, so the full view of a camera is -a*t .. a*t by -t .. t (t = tan(fov / 2), a = aspect).
#pragma once
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace eng {
class Camera;
}

class CameraUtil {
public:
    // The focus position for the camera's full view (slopes -a*t, -t, a*t, t).
    static eng::Vector3 GetFocusPosition(eng::Camera& camera, std::vector<eng::Vector3>& points);
    // The world position, keeping the camera's rotation, from which every point lies inside the
    // edges with slopes x0 (left), y0 (bottom), x1 (right), y1 (top), with the outermost points on
    // the edges (of the binding axis). The points are replaced by their camera-local coordinates.
    // With no points it is the camera's own position.
    static eng::Vector3 GetFocusPosition(eng::Camera& camera, std::vector<eng::Vector3>& points, float x0, float y0,
                                         float x1, float y1);
    // (width, height) of the view at the depth of `point`.
    static eng::Vector2 CalcFrustum(eng::Camera& camera, eng::Vector3 point);
};
