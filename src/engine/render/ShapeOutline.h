// Outlines of the procedural sprite shapes as closed counter-clockwise point lists in local units
// (centred on the origin), plus the two operations that turn an outline into triangles: an inward
// offset (for outline rings) and ear-clipping triangulation (for concave polygons).
#pragma once
#include <vector>

#include "engine/math/Vector2.h"

namespace eng::ShapeOutline {

// `segments` is the number of points on a full circle; arcs use their share of it (at least 2).
void Ellipse(Vector2 size, int segments, std::vector<Vector2>& out);
void Box(Vector2 size, std::vector<Vector2>& out);
// Corner radius clamped to half the shorter side.
void RoundedBox(Vector2 size, float radius, int segments, std::vector<Vector2>& out);
// Rounded along the longer side: radius = half the shorter side.
void Capsule(Vector2 size, int segments, std::vector<Vector2>& out);

// Makes `points` counter-clockwise (reverses a clockwise list). Returns twice the signed area.
float MakeCounterClockwise(std::vector<Vector2>& points);
// Each point moved inwards by `distance` along the mitred corner normal (miter length capped at
// 3 x distance so sharp corners stay near the shape). Points must be counter-clockwise.
void Inset(const std::vector<Vector2>& points, float distance, std::vector<Vector2>& out);
// Triangles (index triples into `points`) of a simple counter-clockwise polygon, convex or not.
void Triangulate(const std::vector<Vector2>& points, std::vector<int>& indices);

}  // namespace eng::ShapeOutline
