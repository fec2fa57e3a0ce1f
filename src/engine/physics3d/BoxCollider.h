// eng::BoxCollider: a box of `size` centred at `center` in its object's frame.
#pragma once
#include "engine/physics3d/Collider.h"

namespace eng {

class BoxCollider final : public Collider {
public:
    Vector3 center;
    Vector3 size{1, 1, 1};
    ShapeResult CreateShape(Vector3 scale) const override;
    size_t ShapeKey() const override;
    Vector3 ShapeCenter() const override { return center; }
};

}  // namespace eng
