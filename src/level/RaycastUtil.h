// Ray-plane intersection used to map a touch onto the play plane (z = 0) and onto wall planes.
#pragma once
#include "engine/math/Vector3.h"

class RaycastUtil {
public:
    // origin + direction * (((planePosition - origin) . planeUp) / (direction . planeUp)). A ray
    // parallel to the plane divides by zero: the result is not finite.
    static eng::Vector3 Plane(eng::Vector3 origin, eng::Vector3 direction, eng::Vector3 planePosition,
                              eng::Vector3 planeUp) {
        float t = eng::Vector3::Dot(planePosition - origin, planeUp) / eng::Vector3::Dot(direction, planeUp);
        return origin + direction * t;
    }
};
