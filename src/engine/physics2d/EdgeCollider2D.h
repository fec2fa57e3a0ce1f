// eng::EdgeCollider2D: an open polyline of two-sided segments through `points` (local, shifted by
// `offset`). Edges collide with bodies but enclose nothing, so they never contain a point.
#pragma once
#include <vector>

#include "engine/physics2d/Collider2D.h"

namespace eng {

class EdgeCollider2D final : public Collider2D {
public:
    std::vector<Vector2> points{{-0.5f, 0.0f}, {0.5f, 0.0f}};
    void BuildShape(const ShapeFrame2D& frame, std::vector<ShapePiece2D>& out) const override;
    void ShapeInputs(std::vector<float>& out) const override;
};

}  // namespace eng
