// Turns shape pieces into Box2D shapes, checking first what Box2D would assert on: radii that are not
// above 0, outlines without area, more corners than a Box2D polygon holds (cut into triangles), and
// edges of no length. Internal to physics2d; includes Box2D.
#pragma once
#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics2d/ShapePiece2D.h"

namespace eng {

struct BuiltShapes {
    std::vector<std::unique_ptr<b2Shape>> shapes;
    std::string error;  // what was left out and why; empty when every piece was taken
};

BuiltShapes BuildBox2DShapes(const std::vector<ShapePiece2D>& pieces);

// Convex hull (counter-clockwise, no repeated or collinear corners) of the points, after joining
// points closer than Box2D's welding distance.
std::vector<Vector2> ConvexHull(std::vector<Vector2> points);

}  // namespace eng
