// eng::CircleCollider2D: a circle of `radius` around `offset`; the radius grows with the larger of
// the object's x and y scale.
#pragma once
#include "engine/physics2d/Collider2D.h"

namespace eng {

class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;
    void BuildShape(const ShapeFrame2D& frame, std::vector<ShapePiece2D>& out) const override;
    void ShapeInputs(std::vector<float>& out) const override;
};

}  // namespace eng
