// eng::MeshCollider: the triangles of `sharedMesh` as a collider. Without a Rigidbody (static) it is
// the exact triangle mesh; on a moving body it is the mesh's convex hull (Bullet cannot collide two
// moving concave meshes). The mesh may be rebuilt in place: a new mesh version rebuilds the shape.
#pragma once
#include <memory>

#include "engine/physics3d/Collider.h"

namespace eng {

class Mesh;

class MeshCollider final : public Collider {
public:
    std::shared_ptr<Mesh> sharedMesh;
    ShapeResult CreateShape(Vector3 scale) const override;
    size_t ShapeKey() const override;
};

}  // namespace eng
