// eng::PolygonCollider2D: a closed outline of `points` (local, shifted by `offset`). A convex outline
// of up to 8 corners is one fixture; any other simple outline is cut into triangles.
#pragma once
#include <vector>

#include "engine/physics2d/Collider2D.h"

namespace eng {

class PolygonCollider2D final : public Collider2D {
public:
    std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    void BuildShape(const ShapeFrame2D& frame, std::vector<ShapePiece2D>& out) const override;
    void ShapeInputs(std::vector<float>& out) const override;
};

}  // namespace eng
