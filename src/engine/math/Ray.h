// Rays and planes, and the ray-plane intersection the game uses to map touches onto the play plane.
#pragma once
#include <cmath>

#include "engine/math/Vector3.h"

namespace eng {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // kept normalised

    Ray() = default;
    Ray(Vector3 o, Vector3 d) : origin(o), direction(d.Normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Plane {
    Vector3 normal{0, 0, -1};  // kept normalised
    float distance = 0.0f;     // signed distance of the origin from the plane along the normal

    Plane() = default;
    Plane(Vector3 inNormal, Vector3 inPoint)
        : normal(inNormal.Normalized()), distance(-Vector3::Dot(normal, inPoint)) {}
    Plane(Vector3 inNormal, float d) : normal(inNormal.Normalized()), distance(d) {}

    float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
    bool GetSide(Vector3 p) const { return GetDistanceToPoint(p) > 0.0f; }

    // Intersects `ray` with the plane. Returns true and the distance along the ray when it meets
    // the plane in front of its origin. A ray parallel to the plane gives false and enter 0; a plane
    // behind the origin gives false and the (negative) distance, as the engine's raycast does.
    bool Raycast(const Ray& ray, float& enter) const {
        float vdot = Vector3::Dot(ray.direction, normal);
        float ndot = -Vector3::Dot(ray.origin, normal) - distance;
        if (std::fabs(vdot) < 1e-7f) {
            enter = 0.0f;
            return false;
        }
        enter = ndot / vdot;
        return enter > 0.0f;
    }
};

}  // namespace eng
