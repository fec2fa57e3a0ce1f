// The test scene: every sprite shape, a PNG sprite, a line, a mesh and a particle burst, drawn by
// the software renderer; checked at known pixels and written out as a PNG for people to look at.
#include <cstdlib>
#include <string>

#include "RenderFixture.h"
#include "engine/content/Prefab.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderResources.h"

namespace eng::test {
namespace {

class RenderScene : public RenderFixture {
protected:
    void Load() {
        auto prefab = engine->GetSystem<Resources>()->Load<Prefab>("Tests/RenderScene");
        ASSERT_TRUE(prefab);
        prefab->Instantiate(engine->scene());
        render->skybox = LoadMaterial(engine->GetSystem<Resources>(), "Tests/Sky", "test");
        ASSERT_TRUE(render->skybox);
    }
    // Screen pixel (bottom-left origin) of a world point seen by the scene's camera.
    static int Px(float x) { return static_cast<int>(270 + x * 96); }
    static int Py(float y) { return static_cast<int>(480 + y * 96); }
};

TEST_F(RenderScene, KnownPixelsOfEveryKindOfRenderer) {
    Load();
    for (int i = 0; i < 9; ++i) engine->Frame();
    const Image& img = Frame();  // frame 10: the burst is in flight
    ASSERT_EQ(img.width, 540);
    ASSERT_EQ(img.height, 960);
    std::string file = ::testing::TempDir() + "render_scene.png";
        Status saved = img.SavePng(file);
        ASSERT_TRUE(saved) << saved.error;
    std::printf("test scene screenshot: %s\n", file.c_str());

    struct Probe {
        const char* what;
        float x, y;
        const char* colour;
    };
    const Probe probes[] = {
        {"circle fill", -1.6f, 3.2f, "#E84A4A"},
        {"circle outline", -1.6f + 0.56f, 3.2f, "#5A1414"},
        {"box fill", 0.0f, 3.2f, "#4CC35A"},
        {"box corner outline", 0.57f, 3.77f, "#14501E"},
        {"rounded box fill", 1.6f, 3.2f, "#4A8AE8"},
        {"capsule fill near its end", -1.6f, 1.2f + 0.7f, "#F5C842"},
        {"star fill", 0.0f, 1.2f, "#A05AE0"},
        {"star upper arm", 0.0f, 1.2f + 0.55f, "#A05AE0"},
        {"sprite tile", 1.6f + 0.3f, 1.2f - 0.3f, "#20B2AA"},
        {"sprite rim", 1.6f - 0.62f, 1.2f, "#143C46"},
        {"line start", -2.05f, -0.33f, "#FF7A1A"},
        {"mesh centre (white vertex)", -1.3f, -2.4f, "#FFFFFF"},
    };
    for (const auto& p : probes) EXPECT_TRUE(Near(img.AtScreen(Px(p.x), Py(p.y)), C32(p.colour), 12)) << p.what;

    // Outside the shapes the sky shows: its gradient runs from the top colour to the bottom one.
    Color32 top = img.AtScreen(5, 955), bottom = img.AtScreen(5, 4);
    EXPECT_TRUE(Near(top, C32("#6FB7EA"), 8));
    EXPECT_TRUE(Near(bottom, C32("#EAF6FF"), 8));
    // Between the star's arms the sky shows through (the concave polygon is not filled as a fan).
    EXPECT_FALSE(Near(img.AtScreen(Px(0.0f), Py(1.2f - 0.6f)), C32("#A05AE0"), 40));

    // The burst: pink particles around the emitter, none left at its centre's far side.
    int pink = 0;
    for (int y = Py(-3.6f); y < Py(-1.2f); ++y)
        for (int x = Px(0.3f); x < Px(2.5f); ++x) {
            Color32 c = img.AtScreen(x, y);
            if (c.r > 200 && c.g < 170 && c.b > 140) ++pink;
        }
    EXPECT_GT(pink, 200);
}

TEST_F(RenderScene, SharedLineMaterialRecoloursTheLine) {
    Load();
    auto* line = engine->scene().Find("RenderScene/Line")->GetComponent<LineRenderer>();
    ASSERT_TRUE(line);
    // The material's colour multiplies the line's own (#FF7A1A at its start).
    line->sharedMaterial()->SetColor(Color(0, 1, 0, 1));
    const Image& img = Frame();
    EXPECT_TRUE(Near(img.AtScreen(Px(-2.05f), Py(-0.33f)), C32("#007A00"), 10));
    line->sharedMaterial()->SetColor(Color::white());  // the cached material outlives this test
}

}  // namespace
}  // namespace eng::test
