// The plain description a collider gives of its shape in its body's frame: circles, convex polygons
// and edges, before any checking. Physics2D compares it with what it last built (a change rebuilds
// the fixtures) and turns it into Box2D shapes, reporting the pieces Box2D could not take.
#pragma once
#include <vector>

#include "engine/math/Vector2.h"

namespace eng {

struct ShapePiece2D {
    enum class Kind { Circle, Polygon, Edge };
    Kind kind = Kind::Circle;
    std::vector<Vector2> points;  // circle: its centre; polygon: the outline; edge: the two ends
    float radius = 0.0f;
    bool operator==(const ShapePiece2D&) const = default;
};

// Maps a collider's local 2D points into its body's frame: origin + ax * x + ay * y. The axes carry
// the object's scale (and any rotation relative to the body).
struct ShapeFrame2D {
    Vector2 origin;
    Vector2 ax{1, 0};
    Vector2 ay{0, 1};
    Vector2 Map(Vector2 p) const { return origin + ax * p.x + ay * p.y; }
    // Scale of radii: the larger of the two axis scales.
    float RadiusScale() const {
        float a = ax.Magnitude(), b = ay.Magnitude();
        return a > b ? a : b;
    }
    bool operator==(const ShapeFrame2D&) const = default;
};

}  // namespace eng
