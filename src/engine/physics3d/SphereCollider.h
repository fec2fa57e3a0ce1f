// eng::SphereCollider: a sphere of `radius` at `center`; the radius follows the largest axis scale.
#pragma once
#include "engine/physics3d/Collider.h"

namespace eng {

class SphereCollider final : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    ShapeResult CreateShape(Vector3 scale) const override;
    size_t ShapeKey() const override;
    Vector3 ShapeCenter() const override { return center; }
};

}  // namespace eng
