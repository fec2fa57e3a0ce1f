// Meshes and materials refuse bad data with messages that name what is wrong, and keep what they had.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderResources.h"

namespace eng {
namespace {

// Feeds good and bad data to meshes and materials, then checks the result, the wording of the
// message and what the object still holds. The setters of Mesh refuse by returning false and
// logging an error, which ErrorLog gathers while it is connected. ParseMesh and Material::Parse
// carry their message in the returned result, so those tests read error() and need no ErrorLog.
struct ErrorLog {
    std::string text;
    // The handler captures this, so an ErrorLog must stay where it was built. With text declared
    // first, it exists before the connection can deliver anything and is destroyed after c.
    Connection c = Log::messageReceived().Connect([this](const LogMessage& m) {
        if (m.type == LogType::Error) text += m.condition + "\n";
    });
};

TEST(MeshData, IndexFormatLimitsTheVertexCount) {
    ErrorLog log;
    Mesh m("Big");
    // A 16-bit index can name 65536 vertices, so 70000 are too many for the format a new mesh
    // starts with.
    std::vector<Vector3> many(70000);
    EXPECT_FALSE(m.SetVertices(many));
    EXPECT_EQ(m.vertexCount(), 0);
    EXPECT_NE(log.text.find("\"Big\": 70000 vertices need 32-bit indices"), std::string::npos) << log.text;
    ASSERT_TRUE(m.SetIndexFormat(IndexFormat::UInt32));
    EXPECT_TRUE(m.SetVertices(many));
    // 69999 is the last valid index for 70000 vertices and does not fit in 16 bits, so this also
    // shows that indices are kept at full width.
    EXPECT_TRUE(m.SetIndices(std::vector<uint32_t>{0, 69998, 69999}));
    EXPECT_FALSE(m.SetIndexFormat(IndexFormat::UInt16));  // cannot go back while that big
}

TEST(MeshData, BadTrianglesAreRefusedAndTheOldOnesKept) {
    ErrorLog log;
    Mesh m("Tri");
    ASSERT_TRUE(m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
    ASSERT_TRUE(m.SetIndices(std::vector<uint16_t>{0, 2, 1}));
    EXPECT_FALSE(m.SetTriangles({0, 1, 3}));   // past the vertices
    EXPECT_FALSE(m.SetTriangles({0, 1}));      // not whole triangles
    EXPECT_FALSE(m.SetTriangles({0, -1, 2}));  // negative
    // All three refusals must leave the first triangle untouched. It was set from 16-bit values
    // and reads back as 32-bit ones.
    EXPECT_EQ(m.triangles(), (std::vector<uint32_t>{0, 2, 1}));
    EXPECT_FALSE(m.SetColors({Color::red()}));  // one colour for three vertices
    EXPECT_NE(log.text.find("1 colours for 3 vertices"), std::string::npos) << log.text;
    // Shrinking the vertices drops triangles that would point past them.
    ASSERT_TRUE(m.SetVertices({{0, 0, 0}}));
    EXPECT_TRUE(m.triangles().empty());
}

TEST(MeshData, NormalsAndBoundsOfAFlatQuad) {
    Mesh m;
    m.SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
    m.SetTriangles({0, 1, 2, 0, 2, 3});  // clockwise seen from -z: the front faces the camera
    // For the first triangle the edges from vertex 0 are (0, 2, 0) and (2, 2, 0); their cross
    // product is (0, 0, -4), which normalizes to z = -1. The second triangle gives the same
    // direction, so the shared corners agree.
    m.RecalculateNormals();
    for (auto& n : m.normals()) EXPECT_NEAR(n.z, -1.0f, 1e-6f);
    EXPECT_EQ(m.bounds().size(), Vector3(2, 2, 0));
}

TEST(MeshData, ParseNamesTheFileAndTheBadEntry) {
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {"[1, 2]", "x.mesh: not a JSON object"},
        {R"({"vertices": [[0, 0], [1]]})", "x.mesh: vertex 1 is not [x, y] or [x, y, z]"},
        {R"({"vertices": [[0, 0]], "triangles": [0, -1, 0]})", "x.mesh: triangle index 1"},
        {R"({"indexFormat": "UInt8"})", "x.mesh: indexFormat must be"},
        {R"({"vertices": [[0, 0]], "triangles": [0, 0, 5]})", "x.mesh: inconsistent mesh data"},
        {R"({"vertices": [[0, 0]], "colors": ["nope"]})", "x.mesh: colour 0"},
    };
    // Entries are counted from 0, so "vertex 1" is the second one. The index 5 case is well formed
    // by itself and fails only against the single vertex, hence the general message about
    // inconsistent data.
    for (const auto& c : cases) {
        auto bad = ParseMesh(c.json, "x.mesh");
        EXPECT_FALSE(bad) << c.json;
        EXPECT_NE(bad.error().find(c.message), std::string::npos) << bad.error();
    }
    // Mixes the accepted forms: vertices with two or three numbers, and colours as hex text,
    // number arrays or names.
    auto ok = ParseMesh(R"({"vertices": [[0, 0], [1, 0, 2], [0, 1]], "triangles": [0, 2, 1],
                           "colors": ["#FF0000", [0, 1, 0], "blue"]})", "ok.mesh");
    ASSERT_TRUE(ok) << ok.error();
    EXPECT_EQ((*ok)->vertices()[1], Vector3(1, 0, 2));
    EXPECT_EQ((*ok)->colors()[2], Color::blue());
}

TEST(MaterialData, ParseValuesAndErrors) {
    auto parsed = Material::Parse(R"({"shader": "Skybox/Gradient", "colors": {"_TopColor": "#FF000080", "_Color": [0, 0, 1]},
                                      "floats": {"_Speed": 2.5}})", "Sky.mat");
    ASSERT_TRUE(parsed) << parsed.error();
    std::shared_ptr<Material> m = *parsed;
    EXPECT_EQ(m->shader, "Skybox/Gradient");
    // The last hex pair is alpha: 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(m->GetColor("_TopColor").a, 128 / 255.0f, 1e-6f);
    // color() reads the "_Color" entry, given here as three numbers.
    EXPECT_EQ(m->color(), Color::blue());
    EXPECT_FLOAT_EQ(m->GetFloat("_Speed"), 2.5f);
    auto copy = m->Clone();
    copy->SetColor(Color::red());
    EXPECT_EQ(m->color(), Color::blue());  // a copy is its own

    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {"{", "Bad.mat: not a JSON object"},
        {R"({"colors": {"_Color": "#12"}})", "Bad.mat: colour \"_Color\""},
        {R"({"floats": {"_X": "1"}})", "Bad.mat: float \"_X\" is not a number"},
        {R"({"textures": {"_MainTex": 3}})", "Bad.mat: texture \"_MainTex\" is not a resource path"},
        {R"({"shader": 1})", "Bad.mat: \"shader\" must be a text"},
    };
    for (const auto& c : cases) {
        auto bad = Material::Parse(c.json, "Bad.mat");
        EXPECT_FALSE(bad) << c.json;
        EXPECT_NE(bad.error().find(c.message), std::string::npos) << bad.error();
    }
}

}  // namespace
}  // namespace eng
