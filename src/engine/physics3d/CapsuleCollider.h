// eng::CapsuleCollider: a capsule along local axis `direction` (0 = x, 1 = y, 2 = z) of total
// `height` (both caps included) and `radius`, centred at `center`. The height follows the scale of
// its axis, the radius the larger of the two other axes; a height below twice the radius is a sphere.
#pragma once
#include "engine/physics3d/Collider.h"

namespace eng {

class CapsuleCollider final : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
    ShapeResult CreateShape(Vector3 scale) const override;
    size_t ShapeKey() const override;
    Vector3 ShapeCenter() const override { return center; }
};

}  // namespace eng
