// Ray-plane intersection by the plain formula, used to map a touch onto the play plane (z = 0) and
// onto wall planes, and by the tube mesh to project a polyline's points onto cutting planes. Unlike
// eng::Plane::Raycast it answers every ray: a plane behind the origin gives the point behind it.
#pragma once
#include "engine/math/Vector3.h"

namespace eng {

class RaycastUtil {
public:
    // origin + direction * (((planePosition - origin) . planeUp) / (direction . planeUp)). A ray
    // parallel to the plane divides by zero: the result is not finite.
    static Vector3 Plane(Vector3 origin, Vector3 direction, Vector3 planePosition, Vector3 planeUp) {
        float t = Vector3::Dot(planePosition - origin, planeUp) / Vector3::Dot(direction, planeUp);
        return origin + direction * t;
    }
};

}  // namespace eng
