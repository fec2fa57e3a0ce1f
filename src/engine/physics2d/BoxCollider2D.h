// eng::BoxCollider2D: a rectangle of `size` centred on `offset` in the object's local frame.
#pragma once
#include "engine/physics2d/Collider2D.h"

namespace eng {

class BoxCollider2D final : public Collider2D {
public:
    Vector2 size{1, 1};
    void BuildShape(const ShapeFrame2D& frame, std::vector<ShapePiece2D>& out) const override;
    void ShapeInputs(std::vector<float>& out) const override;
};

}  // namespace eng
