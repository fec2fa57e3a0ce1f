// The 3D collider shapes: Bullet shapes at the object's scale, with every size checked first.
#include <cmath>
#include <functional>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/NumberText.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/CapsuleCollider.h"
#include "engine/physics3d/MeshCollider.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Physics3DImpl.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/render/Mesh.h"

namespace eng {

// Each value is mixed in with an XOR and a multiplication, so its place in the list counts as
// well: a centre of (1, 2, 3) and one of (3, 2, 1) give different keys in practice. Nothing is
// rounded, so even a tiny change to a setting alters the key.
size_t HashFloats(std::initializer_list<float> values) {
    size_t h = 1469598103934665603ull;
    for (float v : values) h = (h ^ std::hash<float>{}(v)) * 1099511628211ull;
    return h;
}

// Outside a scene that has an engine, For gives null and the collider simply stays unregistered.
void Collider::OnEnable() {
    if (Physics3D* p = Physics3D::For(*this)) p->Register(*this);
}
void Collider::OnDisable() {
    if (Physics3D* p = Physics3D::For(*this)) p->Unregister(*this);
}

namespace {

bool Positive(float v) { return std::isfinite(v) && v > 0.0f; }
std::string Num(float v) { return NumberText::Fixed(v, 6); }
std::string Vec(Vector3 v) { return "(" + Num(v.x) + ", " + Num(v.y) + ", " + Num(v.z) + ")"; }
bool FiniteV(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// A negative scale only mirrors a box, so its sign is dropped: size (2, 1, 4) at scale (-1, 3,
// 0.5) gives half extents (1, 1.5, 1). A negative size is refused by its own test, because taking
// the absolute value would hide it. A zero on one axis of either refuses the box.
ShapeResult BoxCollider::CreateShape(Vector3 scale) const {
    Vector3 s = Vector3::Scale(size, scale);
    if (!Positive(std::fabs(s.x)) || !Positive(std::fabs(s.y)) || !Positive(std::fabs(s.z)) || size.x < 0 ||
        size.y < 0 || size.z < 0) {
        return ShapeResult::Fail("size " + Vec(size) + " at scale " + Vec(scale) + " must be finite and above 0");
    }
    btVector3 half(std::fabs(s.x) * 0.5f, std::fabs(s.y) * 0.5f, std::fabs(s.z) * 0.5f);
    // With a smallest half extent of 0.05 the margin becomes 0.025; from 0.08 upwards it is the
    // full 0.04. Bullet counts the margin inside a box's extents, so the outer size stays the
    // same.
    auto box = std::make_unique<btBoxShape>(half);
    // Bullet's margin must fit inside a thin box.
    box->setMargin(std::min(0.04f, 0.5f * std::min({half.x(), half.y(), half.z()})));
    return ShapeResult(std::move(box));
}
// The centre is part of the key although CreateShape ignores it, since it decides where the shape
// sits. Scale is missing because it is an argument of CreateShape, and friction and bounciness
// because they don't affect the shape.
size_t BoxCollider::ShapeKey() const {
    return HashFloats({center.x, center.y, center.z, size.x, size.y, size.z, isTrigger ? 1.0f : 0.0f});
}

// A sphere cannot be stretched, so the largest axis of the scale wins: radius 0.5 at scale (1, -3,
// 2) gives 1.5. The scaled radius is tested too, which catches a zero scale or an overflow.
ShapeResult SphereCollider::CreateShape(Vector3 scale) const {
    float k = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    float r = radius * k;
    if (!Positive(radius) || !Positive(r)) {
        return ShapeResult::Fail("radius " + Num(radius) + " at scale " + Vec(scale) + " must be finite and above 0");
    }
    return ShapeResult(std::make_unique<btSphereShape>(r));
}
size_t SphereCollider::ShapeKey() const {
    return HashFloats({center.x, center.y, center.z, radius, isTrigger ? 1.0f : 0.0f});
}

// With direction 1, radius 0.5, height 2 and scale (2, 3, 1), along is 3 and across is 2, so r is
// 1, h is 6 and the cylinder between the caps is 4 long.
ShapeResult CapsuleCollider::CreateShape(Vector3 scale) const {
    // This must come first, because direction is used as an index into the scale below.
    if (direction < 0 || direction > 2) {
        return ShapeResult::Fail("direction must be 0 (x), 1 (y) or 2 (z), got " + std::to_string(direction));
    }
    Vector3 a{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    float along = a[direction];
    // The modulo picks the two other axes: for direction 2 these are 0 and 1.
    float across = std::max(a[(direction + 1) % 3], a[(direction + 2) % 3]);
    float r = radius * across;
    float h = height * along;
    if (!Positive(radius) || !Positive(r) || !std::isfinite(height) || height < 0.0f || !std::isfinite(h)) {
        return ShapeResult::Fail("radius " + Num(radius) + " must be finite and above 0 and height " + Num(height) +
                                 " finite and at least 0 (scale " + Vec(scale) + ")");
    }
    // Bullet wants the length without the caps. A scaled height of 1 with radius 1 would give -1,
    // which is raised to 0 and leaves a sphere.
    float cyl = std::max(0.0f, h - 2.0f * r);
    std::unique_ptr<btCollisionShape> shape;
    if (direction == 0) shape = std::make_unique<btCapsuleShapeX>(r, cyl);
    else if (direction == 1) shape = std::make_unique<btCapsuleShape>(r, cyl);
    else shape = std::make_unique<btCapsuleShapeZ>(r, cyl);
    return ShapeResult(std::move(shape));
}
size_t CapsuleCollider::ShapeKey() const {
    return HashFloats({center.x, center.y, center.z, radius, height, static_cast<float>(direction), isTrigger ? 1.0f : 0.0f});
}

namespace {

// Owns the triangle copy the Bullet mesh shape reads.
struct OwnedMeshShape : btBvhTriangleMeshShape {
    // The base is constructed before the member, so m still holds the mesh when get() is called.
    // Moving the unique_ptr afterwards does not move the mesh itself, and Bullet's pointer stays
    // valid.
    OwnedMeshShape(std::unique_ptr<btTriangleMesh> m) : btBvhTriangleMeshShape(m.get(), true), mesh(std::move(m)) {}
    std::unique_ptr<btTriangleMesh> mesh;
};

}  // namespace

// The triangles are checked and collected even when the result will be a hull, so a mesh without
// any usable triangle is refused in both cases.
ShapeResult MeshCollider::CreateShape(Vector3 scale) const {
    if (!sharedMesh) {
        return ShapeResult::Fail("it has no mesh");
    }
    const auto& v = sharedMesh->vertices();
    const auto& t = sharedMesh->triangles();
    auto tri = std::make_unique<btTriangleMesh>(true, false);
    // Comparing i + 2 with the size drops an incomplete triple at the end and cannot underflow on
    // an empty list.
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        Vector3 p0 = Vector3::Scale(v[t[i]], scale), p1 = Vector3::Scale(v[t[i + 1]], scale), p2 = Vector3::Scale(v[t[i + 2]], scale);
        if (!FiniteV(p0) || !FiniteV(p1) || !FiniteV(p2)) {
            return ShapeResult::Fail("mesh \"" + sharedMesh->name + "\" has a vertex that is not finite");
        }
        // Zero-area triangles (the tube's joins between side pairs) carry no surface.
        if (Vector3::Cross(p1 - p0, p2 - p0).Magnitude() < 1e-12f) continue;
        tri->addTriangle(ToBt(p0), ToBt(p1), ToBt(p2), false);
    }
    if (tri->getNumTriangles() == 0) {
        return ShapeResult::Fail("mesh \"" + sharedMesh->name + "\" has no triangle with an area");
    }
    if (attachedRigidbody()) {
        // A moving body collides through the convex hull of the mesh.
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounds update for each point; the single recalcLocalAabb
        // afterwards is therefore required.
        for (size_t i = 0; i < v.size(); ++i) hull->addPoint(ToBt(Vector3::Scale(v[i], scale)), false);
        hull->recalcLocalAabb();
        return ShapeResult(std::move(hull));
    }
    return ShapeResult(std::make_unique<OwnedMeshShape>(std::move(tri)));
}
// The mesh's address detects a swapped mesh and its version one rebuilt in place. Whether a body
// is attached counts too, because that switches CreateShape between hull and exact triangles.
size_t MeshCollider::ShapeKey() const {
    size_t h = std::hash<const void*>{}(sharedMesh.get());
    if (sharedMesh) h ^= std::hash<uint64_t>{}(sharedMesh->version()) * 31u;
    return h ^ (attachedRigidbody() ? 7u : 0u) ^ (isTrigger ? 13u : 0u);
}

}  // namespace eng

ENG_COMPONENT(eng::BoxCollider, "BoxCollider") {
    using eng::BoxCollider;
    // The type is spelled out for the members inherited from Collider, since
    // &BoxCollider::isTrigger is a bool Collider::*, not a member pointer of BoxCollider.
    r.Field<bool>("isTrigger", &BoxCollider::isTrigger)
        .Field<float>("friction", &BoxCollider::friction)
        .Field<float>("bounciness", &BoxCollider::bounciness)
        .Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size);
}

ENG_COMPONENT(eng::SphereCollider, "SphereCollider") {
    using eng::SphereCollider;
    r.Field<bool>("isTrigger", &SphereCollider::isTrigger)
        .Field<float>("friction", &SphereCollider::friction)
        .Field<float>("bounciness", &SphereCollider::bounciness)
        .Field("center", &SphereCollider::center)
        .Field("radius", &SphereCollider::radius);
}

ENG_COMPONENT(eng::CapsuleCollider, "CapsuleCollider") {
    using eng::CapsuleCollider;
    r.Field<bool>("isTrigger", &CapsuleCollider::isTrigger)
        .Field<float>("friction", &CapsuleCollider::friction)
        .Field<float>("bounciness", &CapsuleCollider::bounciness)
        .Field("center", &CapsuleCollider::center)
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

// sharedMesh is not among the fields registered here; until it is set, CreateShape refuses the
// collider.
ENG_COMPONENT(eng::MeshCollider, "MeshCollider") {
    using eng::MeshCollider;
    r.Field<bool>("isTrigger", &MeshCollider::isTrigger)
        .Field<float>("friction", &MeshCollider::friction)
        .Field<float>("bounciness", &MeshCollider::bounciness);
}
