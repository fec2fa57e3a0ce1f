// eng::CapsuleCollider2D: a capsule filling `size` around `offset`, rounded at the ends of its long
// axis (`direction`), built as two circles and a box. A capsule no longer than it is wide is a circle
// of its width.
#pragma once
#include "engine/physics2d/Collider2D.h"

namespace eng {

enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

class CapsuleCollider2D final : public Collider2D {
public:
    Vector2 size{0.5f, 1.0f};
    CapsuleDirection2D direction = CapsuleDirection2D::Vertical;
    void BuildShape(const ShapeFrame2D& frame, std::vector<ShapePiece2D>& out) const override;
    void ShapeInputs(std::vector<float>& out) const override;
};

}  // namespace eng
