#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/CapsuleCollider.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "toolkit/CapsuleRenderer.h"

using namespace eng;
using Zelto::CapsuleRenderer;

namespace {

class CapsuleTest : public ::testing::Test {
protected:
    CapsuleRenderer* Make(CapsuleRenderer::Axis axis, float radius, float height, int div, Vector3 offset = {}) {
        SceneObject* o = engine.scene().CreateObject("Capsule");
        auto* c = o->AddComponent<CapsuleRenderer>();
        c->axis = axis;
        c->radius = radius;
        c->height = height;
        c->div = div;
        c->offset = offset;
        engine.Frame();  // Start builds it
        return c;
    }
    Engine engine;
};

// Every edge of a closed surface is shared by exactly two triangles, once in each direction.
bool Closed(const Mesh& m) {
    std::map<std::pair<uint32_t, uint32_t>, int> edges;
    const auto& t = m.triangles();
    for (size_t i = 0; i < t.size(); i += 3)
        for (int k = 0; k < 3; ++k) ++edges[{t[i + k], t[i + (k + 1) % 3]}];
    for (auto& [e, n] : edges)
        if (n != 1 || edges.count({e.second, e.first}) == 0) return false;
    return true;
}

// Distance from p to the segment between a and b.
float SegmentDistance(Vector3 p, Vector3 a, Vector3 b) {
    Vector3 ab = b - a;
    float len2 = Vector3::Dot(ab, ab);
    float t = len2 > 0 ? std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).Magnitude();
}

TEST_F(CapsuleTest, DefaultsGiveTheCountsPolesAndCollider) {
    CapsuleRenderer* c = Make(CapsuleRenderer::Axis::Y, 0.5f, 2.0f, 8);
    const Mesh& m = *c->mesh;
    EXPECT_EQ(m.name, "CapsuleRendererMesh");
    EXPECT_EQ(m.vertexCount(), 66);
    EXPECT_EQ(m.triangles().size(), 128u * 3);
    EXPECT_EQ(m.indexFormat(), IndexFormat::UInt16);
    EXPECT_EQ(m.vertices().front(), Vector3(0, 1, 0));
    EXPECT_EQ(m.vertices().back(), Vector3(0, -1, 0));
    // Rings 4 and 5 are the equator around the top and the bottom centre: the cylinder is 1 long.
    EXPECT_NEAR(m.vertices()[1 + 3 * 8].y, 0.5f, 1e-5f);
    EXPECT_NEAR(m.vertices()[1 + 4 * 8].y, -0.5f, 1e-5f);
    EXPECT_TRUE(Closed(m));
    EXPECT_FALSE(m.normals().empty());
    EXPECT_EQ(c->GetComponent<MeshFilter>()->mesh, c->mesh);
    EXPECT_NE(c->GetComponent<MeshRenderer>(), nullptr);
    auto* col = c->GetComponent<CapsuleCollider>();
    ASSERT_NE(col, nullptr);
    EXPECT_EQ(col->radius, 0.5f);
    EXPECT_EQ(col->height, 2.0f);
    EXPECT_EQ(col->direction, 1);
    EXPECT_EQ(col->center, Vector3());
}

TEST_F(CapsuleTest, EveryAxisAndDivisionGivesAClosedCapsuleOfTheRightSize) {
    struct Case {
        CapsuleRenderer::Axis axis;
        Vector3 d;
        int div;
        float radius, height;
    };
    const Case cases[] = {
        {CapsuleRenderer::Axis::X, {1, 0, 0}, 8, 0.5f, 3.0f},
        {CapsuleRenderer::Axis::Y, {0, 1, 0}, 12, 0.25f, 1.5f},
        {CapsuleRenderer::Axis::Z, {0, 0, 1}, 7, 0.4f, 2.0f},   // odd: no ring on the equator
        {CapsuleRenderer::Axis::Z, {0, 0, 1}, 3, 0.4f, 2.0f},
        {CapsuleRenderer::Axis::X, {1, 0, 0}, 6, 1.0f, 1.0f},   // shorter than 2r: a sphere
    };
    const Vector3 offset{1, 2, 3};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "axis " << static_cast<int>(k.axis) << " div " << k.div);
        CapsuleRenderer* c = Make(k.axis, k.radius, k.height, k.div, offset);
        const Mesh& m = *c->mesh;
        EXPECT_EQ(m.vertexCount(), 2 + k.div * k.div);
        EXPECT_EQ(m.triangles().size(), static_cast<size_t>(3 * (2 * k.div + 2 * k.div * (k.div - 1))));
        EXPECT_TRUE(Closed(m));
        float h = std::max(k.height - 2 * k.radius, 0.0f) * 0.5f;
        Vector3 top = offset + k.d * h, bottom = offset - k.d * h;
        EXPECT_NEAR((m.vertices().front() - (top + k.d * k.radius)).Magnitude(), 0.0f, 1e-5f);
        EXPECT_NEAR((m.vertices().back() - (bottom - k.d * k.radius)).Magnitude(), 0.0f, 1e-5f);
        // An even div puts every vertex on the surface; with an odd one the ring built twice lies
        // off the equator, so the bottom copy sits inside the capsule (still closed, never outside).
        for (const Vector3& v : m.vertices()) {
            float dist = SegmentDistance(v, bottom, top);
            if (k.div % 2 == 0) EXPECT_NEAR(dist, k.radius, 1e-4f);
            else EXPECT_LE(dist, k.radius + 1e-4f);
        }
        auto* col = c->GetComponent<CapsuleCollider>();
        EXPECT_EQ(col->direction, static_cast<int>(k.axis));
        EXPECT_EQ(col->center, offset);
        EXPECT_EQ(col->height, k.height);
        engine.scene().Destroy(c->sceneObject());
    }
}

TEST_F(CapsuleTest, TheColliderMatchesTheMeshInTheWorld) {
    Physics3D& physics = Physics3D::Of(engine);
    CapsuleRenderer* c = Make(CapsuleRenderer::Axis::Z, 0.5f, 4.0f, 8);
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({0, 0, 10}, {0, 0, -1}, hit));
    EXPECT_NEAR(hit.point.z, 2.0f, 5e-3f);  // the pole of the mesh
    EXPECT_EQ(hit.collider.get(), c->GetComponent<CapsuleCollider>());
}

}  // namespace
