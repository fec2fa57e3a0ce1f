/*
 * Builds tubes from a generator's child objects and checks the resulting mesh vertex by vertex:
 * ring sizes, normals, mitred corners, end caps, pipeline stages, bad settings and JSON templates.
 * Tests place children with SetChildren, call Generate or run an engine frame, then read the mesh
 * back. RawPoints switches off resampling and smoothing wherever exact coordinates matter.
 * Expected indices rest on the mesh layout: the rings come first in point order, then the end
 * cap's own vertices, then the start cap's.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TubeScene.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Prefab.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

using eng::Vector3;

namespace tube_test {
namespace {

// Bounds the length of the difference, so one tolerance of 1e-4 covers all three axes together. A
// mismatch is recorded without stopping the test, and the printed vector shows which axis is off.
void ExpectNear(Vector3 got, Vector3 want, const char* what) {
    EXPECT_NEAR((got - want).Magnitude(), 0.0f, 1e-4f)
        << what << ": got (" << got.x << ", " << got.y << ", " << got.z << ")";
}

// The fixture adds nothing but a LineGenerator, so the renderer and filter found here must have
// come along with it. The registry lookup matters because templates name component types as
// strings.
TEST_F(TubeScene, NeedsAndFillsTheMeshFilter) {
    EXPECT_NE(root->GetComponent<eng::MeshRenderer>(), nullptr);
    auto* filter = root->GetComponent<eng::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    SetChildren({{0, 0, 0}, {0, 0, 3}});
    generator->Generate();
    ASSERT_NE(generator->mesh(), nullptr);
    EXPECT_EQ(filter->mesh, generator->mesh());
    EXPECT_TRUE(generator->mesh()->dynamic());
    EXPECT_NE(eng::ComponentRegistry::Instance().Find("LineGenerator"), nullptr);
}

TEST_F(TubeScene, VertexAndTriangleCountsOfAStraightTube) {
    // ringSize is the vertex count of one ring of the square section: 8 when each corner is
    // doubled, 5 when corners are shared but the first is repeated to close the loop. Two points
    // give two rings, and six cap indices per end add 12 vertices.
    struct Case {
        const char* name;
        bool split, caps;
        int ringSize, vertices, triangles;
    };
    // Split: rings of 2 * 4, 7 quads between them; caps: 2 triangles each on their own copies.
    for (const Case& c : {Case{"split, caps", true, true, 8, 16 + 12, 14 + 4},
                          Case{"no split, caps", false, true, 5, 10 + 12, 8 + 4},
                          Case{"split, no caps", true, false, 8, 16, 14}}) {
        SCOPED_TRACE(c.name);
        RawPoints(*generator);
        generator->_splitVertex = c.split;
        generator->_gap = c.caps;
        SetChildren({{0, 0, 0}, {0, 0, 3}});
        generator->Generate();
        const eng::Mesh& mesh = *generator->mesh();
        EXPECT_EQ(generator->GetTubeVertices().size(), static_cast<size_t>(c.ringSize));
        EXPECT_EQ(mesh.vertexCount(), c.vertices);
        EXPECT_EQ(mesh.triangles().size(), static_cast<size_t>(c.triangles * 3));
        // Along +z the first ring is the section itself, the second is the same 3 further on.
        ExpectNear(mesh.vertices()[0], {-1, 1, 0}, "first ring");
        // Vertex 1 is used rather than 0, so an offset that is wrong by one within the ring also
        // shows up.
        ExpectNear(mesh.vertices()[c.ringSize + 1], mesh.vertices()[1] + Vector3(0, 0, 3), "second ring");
    }
}

TEST_F(TubeScene, SidesFaceOutwardAndCapsAreFlat) {
    RawPoints(*generator);
    SetChildren({{0, 0, 0}, {0, 0, 3}});
    generator->Generate();
    const eng::Mesh& mesh = *generator->mesh();
    ASSERT_EQ(mesh.normals().size(), mesh.vertices().size());
    ExpectNear(mesh.normals()[0], {0, 1, 0}, "top side");           // the side from (-1, 1) to (1, 1)
    ExpectNear(mesh.normals()[4], {0, -1, 0}, "bottom side");
    // Two rings of 8 fill indices 0 to 15, so the end cap starts at 16, and its six vertices put
    // the start cap at 22. Caps need their own copies because a vertex shared with a side could
    // not also hold the flat cap normal.
    ExpectNear(mesh.normals()[16], {0, 0, 1}, "end cap");            // first copy of the end cap
    ExpectNear(mesh.normals()[22], {0, 0, -1}, "start cap");
    ExpectNear(mesh.vertices()[16], mesh.vertices()[8], "end cap copies the last ring");
    ExpectNear(mesh.vertices()[22], mesh.vertices()[0], "start cap copies the first ring");
    // With split vertices, section corner k sits at ring index 2k, so the corner triples 0, 1, 2
    // and 2, 3, 0 become 0, 2, 4 and 4, 6, 0.
    EXPECT_EQ(generator->GetGapIndices(), (std::vector<int>{0, 2, 4, 4, 6, 0}));
}

// Three points with five vertices per ring give 15 vertices: 0 to 4 at the start, 5 to 9 at the
// joint and 10 to 14 at the end. The joint ring must lie in the plane through the corner whose
// normal halves the two directions, or the two runs would not meet with equal widths.
TEST_F(TubeScene, ACornerGetsAMitreRingOnTheBisectingPlane) {
    RawPoints(*generator);
    generator->_splitVertex = false;
    generator->_gap = false;
    SetChildren({{0, 0, 0}, {0, 0, 4}, {4, 0, 4}});
    generator->Generate();
    const auto& v = generator->mesh()->vertices();
    ASSERT_EQ(v.size(), 15u);
    const Vector3 corner{0, 0, 4};
    const Vector3 bisector = Vector3(1, 0, 1).Normalized();
    for (int k = 5; k < 10; ++k)
        EXPECT_NEAR(Vector3::Dot(v[k] - corner, bisector), 0.0f, 1e-4f) << "joint ring vertex " << k;
    // The outer side reaches further along the first run, the inner side less: the mitre widens.
    ExpectNear(v[5], {-1, 1, 5}, "outer top");
    // Relative to the corner this is (1, 1, -1), whose dot product with (1, 0, 1) is 0, so the
    // inner vertex lies on the mitre plane just like the outer one.
    ExpectNear(v[6], {1, 1, 3}, "inner top");
    // After the corner the section is back to its own size, across the new direction.
    ExpectNear(v[10], {4, 1, 5}, "end outer top");
    ExpectNear(v[11], {4, 1, 3}, "end inner top");
    // Two runs of 4 quads, each quad being 2 triangles of 3 indices, make 48.
    EXPECT_EQ(generator->indices().size(), 2u * 8u * 3u);
}

// The repeated point gives a segment with no direction, and the way back along x gives opposite
// directions whose sum is zero. Normalising either without a guard would put NaN into the
// vertices.
TEST_F(TubeScene, RepeatedPointsAndFullTurnsStayFinite) {
    RawPoints(*generator);
    SetChildren({{0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {0, 0, 0}, {2, 0, 0}, {2, 3, 0}});
    generator->Generate();
    const auto& v = generator->mesh()->vertices();
    ASSERT_FALSE(v.empty());
    for (const Vector3& p : v) ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

TEST_F(TubeScene, PipelineStagesFeedEachOther) {
    SetChildren({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}});
    generator->_useSpline = false;
    // The path is 4 long, so a step of 3 samples once at (2, 1, 0) and then adds the end point.
    // The corner at (2, 0, 0) is dropped, which lets the next stage reveal whether it received
    // these points or the raw children.
    generator->_resampleDistance = 3.0f;       // (0, 0, 0), (2, 1, 0), (2, 2, 0): cuts the corner
    generator->_resampleSplineDistance = 1.0f;
    const std::vector<Vector3>* points = generator->GetPoints();
    ASSERT_NE(points, nullptr);
    ASSERT_GE(points->size(), 2u);
    // On the raw corner the second sample would be (1, 0, 0); on the cut corner it lies on the diagonal.
    ExpectNear((*points)[1], Vector3(2, 1, 0).Normalized(), "second sample");

    generator->_useSpline = true;
    generator->_useResampleSpline = false;
    points = generator->GetPoints();
    ASSERT_NE(points, nullptr);
    // The spline yields 20 steps for each of the 3 resampled points, plus the closing one. The
    // count is exact only because the second resampling was switched off above.
    EXPECT_EQ(points->size(), 3u * 20u + 1u);
    ExpectNear(points->back(), {2, 2, 0}, "spline end");
}

// A valid tube is built first, so the final checks prove that old geometry is cleared and not
// merely that none was ever made. GetPoints signals too few children with null, which callers must
// test before use.
TEST_F(TubeScene, FewerThanTwoChildrenEmptyTheMesh) {
    RawPoints(*generator);
    SetChildren({{0, 0, 0}, {0, 0, 3}});
    generator->Generate();
    ASSERT_GT(generator->mesh()->vertexCount(), 0);
    SetChildren({{0, 0, 0}});
    EXPECT_EQ(generator->GetPoints(), nullptr);
    generator->Generate();
    EXPECT_EQ(generator->mesh()->vertexCount(), 0);
    EXPECT_TRUE(generator->mesh()->triangles().empty());
}

// The mesh object must stay the same across frames while its vertices change, so that whoever
// holds it keeps seeing the current tube.
TEST_F(TubeScene, UpdateSwitchRegeneratesEveryFrameInTheSameMesh) {
    RawPoints(*generator);
    SetChildren({{0, 0, 0}, {0, 0, 3}});
    engine.Frame();
    EXPECT_EQ(generator->mesh(), nullptr);  // off by default: only Generate builds

    generator->_update = true;
    engine.Frame();
    ASSERT_NE(generator->mesh(), nullptr);
    // A raw pointer is enough here, as only identity is compared after the next frame.
    const eng::Mesh* first = generator->mesh().get();
    root->GetChild(1)->transform()->SetPosition({0, 0, 5});
    engine.Frame();
    EXPECT_EQ(generator->mesh().get(), first);
    // Index 9 is vertex 1 of the second ring of 8, so it follows the moved child from z 3 to z 5.
    ExpectNear(generator->mesh()->vertices()[9], {1, 1, 5}, "moved end ring");
}

TEST_F(TubeScene, MeshGeneratedHookGetsTheMesh) {
    RawPoints(*generator);
    SetChildren({{0, 0, 0}, {0, 0, 3}});
    std::shared_ptr<eng::Mesh> seen;
    eng::Connection c = generator->meshGenerated().Connect([&](const std::shared_ptr<eng::Mesh>& m) { seen = m; });
    generator->Generate();
    EXPECT_EQ(seen, generator->mesh());
}

// Each case breaks one setting, generates twice and expects exactly one message naming both the
// field and the object. A bad cap index costs only its own triple: the first three of 0, 1, 2, 2,
// 3, 9 still give 3 vertices at each end, hence 16 + 6. A bad section or stage setting leaves the
// mesh empty.
TEST_F(TubeScene, BadSettingsAreReportedOnceByName) {
    struct Case {
        const char* name;
        void (*set)(LineGenerator&);
        const char* field;
        int vertices;  // what is still built
    };
    const Case cases[] = {
        {"no section", [](LineGenerator& g) { g._tubeVertices.clear(); }, "_tubeVertices", 0},
        {"cap index past the section", [](LineGenerator& g) { g._gapIndices = {0, 1, 2, 2, 3, 9}; }, "_gapIndices", 16 + 6},
        {"negative cap index", [](LineGenerator& g) { g._gapIndices = {0, 1, -2}; }, "_gapIndices", 16},
        {"zero resample distance", [](LineGenerator& g) { g._useResample = true; g._resampleDistance = 0; }, "_resampleDistance", 0},
        {"zero spline div", [](LineGenerator& g) { g._useSpline = true; g._splineDiv = 0; }, "_splineDiv", 0},
        {"negative second distance", [](LineGenerator& g) { g._useResampleSpline = true; g._resampleSplineDistance = -1; },
         "_resampleSplineDistance", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a new object, so a report made for one cannot silence the next, and the
        // object's name can be looked for in the message.
        auto* g = engine.scene().CreateObject(c.name)->AddComponent<LineGenerator>();
        RawPoints(*g);
        engine.scene().CreateObject("A", g->sceneObject());
        engine.scene().CreateObject("B", g->sceneObject())->transform()->SetPosition({0, 0, 3});
        // This must follow RawPoints, which would otherwise switch off the very stage that some
        // cases turn on.
        c.set(*g);
        LogCapture log;
        g->Generate();
        g->Generate();
        ASSERT_EQ(log.messages.size(), 1u);
        EXPECT_NE(log.Last().find(c.field), std::string::npos) << log.Last();
        EXPECT_NE(log.Last().find(c.name), std::string::npos) << "names the object: " << log.Last();
        EXPECT_EQ(g->mesh()->vertexCount(), c.vertices);
    }
}

// Of the five indices only 0, 1, 2 form a triangle; the leftover 3 and 0 are ignored without a
// message, unlike an index out of range.
TEST_F(TubeScene, TrailingIncompleteCapTripleIsUnused) {
    RawPoints(*generator);
    generator->_gapIndices = {0, 1, 2, 3, 0};
    SetChildren({{0, 0, 0}, {0, 0, 3}});
    LogCapture log;
    generator->Generate();
    EXPECT_TRUE(log.messages.empty());
    EXPECT_EQ(generator->mesh()->vertexCount(), 16 + 6);
}

}  // namespace
}  // namespace tube_test

namespace tube_test {
namespace {

// A triangular section with hard edges, authored in a template next to its own mesh components.
constexpr const char* kTubeTemplate = R"({
  "name": "Rope",
  "components": [
    { "type": "MeshFilter" },
    { "type": "MeshRenderer" },
    { "type": "LineGenerator",
      "fields": { "_tubeVertices": [[0, 1, 0], [0.87, -0.5, 0], [-0.87, -0.5, 0]], "_gapIndices": [0, 1, 2],
                  "_useResample": false, "_useSpline": false, "_useResampleSpline": false } } ],
  "children": [ { "name": "A", "position": [0, 0, 0] }, { "name": "B", "position": [0, 0, 2] },
                { "name": "C", "position": [0, 0, 4] } ]
})";

TEST_F(TubeScene, TemplatesAuthorTheTube) {
    // The count is taken before parsing and compared afterwards, so errors logged earlier in the
    // process do not matter.
    const int errors = eng::Log::Count(eng::LogType::Error);
    auto prefab = eng::Prefab::Parse(kTubeTemplate, "Test/Rope.json", nullptr);
    ASSERT_NE(prefab, nullptr);
    eng::SceneObject* rope = prefab->Instantiate(engine.scene());
    EXPECT_EQ(eng::Log::Count(eng::LogType::Error), errors);
    std::vector<eng::MeshFilter*> filters;
    rope->GetComponents(filters);
    EXPECT_EQ(filters.size(), 1u);  // the authored filter is used, not a second one

    auto* g = rope->GetComponent<LineGenerator>();
    ASSERT_NE(g, nullptr);
    g->Generate();
    // Rings of 2 * 3 over 3 points: 2 pairs of 5 quads; one cap triangle at each end.
    EXPECT_EQ(g->mesh()->vertexCount(), 3 * 6 + 2 * 3);
    // A split ring of 6 vertices has 5 neighbouring pairs, so each run has 10 triangles; with 2
    // runs and 2 caps that is 22 triangles, or 66 indices.
    EXPECT_EQ(g->mesh()->triangles().size(), (2u * 10u + 2u) * 3u);
    EXPECT_EQ(filters[0]->mesh, g->mesh());
}

}  // namespace
}  // namespace tube_test
