// Renders a tube along an S-shaped curve headless, writes the frame as a PNG next to the test binary
// (tube_curve.png, for a person to look at) and checks known pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <filesystem>
#include <memory>

#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFixture.h"
#include "toolkit/LineGenerator.h"

using eng::Color32;
using eng::Vector3;

namespace {

class TubeScreenshot : public eng::test::RenderFixture {
protected:
    void SetUp() override { Build(360, 640); }

    // A round section of `sides` corners with a fan of cap triangles.
    static void RoundSection(LineGenerator& g, float radius, int sides) {
        g._tubeVertices.clear();
        g._gapIndices.clear();
        for (int k = 0; k < sides; ++k) {
            // Clockwise seen from the tube's end, like the default square.
            const float a = -2.0f * eng::Mathf::PI * static_cast<float>(k) / static_cast<float>(sides);
            g._tubeVertices.push_back({radius * std::cos(a), radius * std::sin(a), 0});
        }
        for (int k = 1; k + 1 < sides; ++k) g._gapIndices.insert(g._gapIndices.end(), {0, k, k + 1});
    }

    static std::string OutputFile() {
        return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "tube_curve.png").string();
    }
};

int Brightness(Color32 c) { return c.r + c.g + c.b; }

TEST_F(TubeScreenshot, ShadedTubeAlongACurve) {
    eng::Camera* camera = MakeCamera();
    camera->backgroundColor = eng::Color(0.85f, 0.92f, 1.0f, 1.0f);

    eng::SceneObject* tube = engine->scene().CreateObject("Tube");
    auto* generator = tube->AddComponent<LineGenerator>();
    RoundSection(*generator, 0.35f, 16);
    generator->_splitVertex = false;  // smooth shading round the section
    generator->_resampleSplineDistance = 0.2f;
    for (int i = 0; i < 8; ++i) {
        const float y = -3.5f + static_cast<float>(i);
        engine->scene().CreateObject("P" + std::to_string(i), tube)->transform()->SetPosition({1.8f * std::sin(y * 0.9f), y, 0});
    }
    auto material = std::make_shared<eng::Material>();
    const eng::Color orange(0.95f, 0.45f, 0.2f, 1.0f);
    material->SetColor(orange);
    tube->GetComponent<eng::MeshRenderer>()->SetSharedMaterial(material);
    generator->Generate();

    const std::string file = OutputFile();
    render->RequestScreenshot(file);
    const eng::Image& image = Frame();
    ASSERT_TRUE(render->screenshotWritten()) << render->screenshotStatus().error;
    ASSERT_FALSE(image.empty());

    // Background away from the tube.
    EXPECT_TRUE(eng::test::Near(image.AtScreen(5, 5), eng::test::C32("#D9EBFF"), 3));
    EXPECT_TRUE(eng::test::Near(image.AtScreen(355, 635), eng::test::C32("#D9EBFF"), 3));

    // On the centre line the tube's colour, lit between the renderer's ambient floor and full light.
    const std::vector<Vector3>* points = generator->GetPoints();
    ASSERT_NE(points, nullptr);
    for (size_t i : {points->size() / 4, points->size() / 2, points->size() * 3 / 4}) {
        const Vector3 s = camera->WorldToScreenPoint((*points)[i]);
        const Color32 c = image.AtScreen(static_cast<int>(s.x), static_cast<int>(s.y));
        SCOPED_TRACE("centre-line point " + std::to_string(i));
        EXPECT_GE(c.r, 0.5f * 242) << int(c.r);
        EXPECT_NEAR(float(c.g) / float(c.r), 0.45f / 0.95f, 0.03f);
        EXPECT_NEAR(float(c.b) / float(c.r), 0.2f / 0.95f, 0.03f);
    }

    // Shaded: across the middle of the tube the light falls off towards one side.
    const Vector3 mid = camera->WorldToScreenPoint((*points)[points->size() / 2]);
    const float pxPerUnit = 640.0f / 10.0f;
    const int y = static_cast<int>(mid.y);
    int brightest = 0, darkest = 3 * 255;
    for (int dx = -static_cast<int>(0.3f * pxPerUnit); dx <= static_cast<int>(0.3f * pxPerUnit); ++dx) {
        const Color32 c = image.AtScreen(static_cast<int>(mid.x) + dx, y);
        brightest = std::max(brightest, Brightness(c));
        darkest = std::min(darkest, Brightness(c));
    }
    EXPECT_GT(brightest - darkest, 60);
}

}  // namespace
