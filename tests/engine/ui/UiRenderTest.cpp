// The UI drawn over the world by the software renderer: the render test scene with the UI test
// screen (a title, a rounded button with a label) on top, checked at known pixels and written out
// as a PNG for people to look at.
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/content/Prefab.h"
#include "engine/render/Material.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/RenderResources.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace eng::test {
namespace {

class UiRender : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        engine->AddSystem<EventSystem>(*engine);
        engine->AddSystem<CanvasRenderer>(*engine);
    }
    SceneObject* Load(bool world = true) {
        if (world) {
            auto scene = engine->GetSystem<Resources>()->Load<Prefab>("Tests/RenderScene");
            EXPECT_TRUE(scene);
            if (scene) scene->Instantiate(engine->scene());
            render->skybox = LoadMaterial(engine->GetSystem<Resources>(), "Tests/Sky", "test");
        } else {
            MakeCamera();
        }
        auto ui = engine->GetSystem<Resources>()->Load<Prefab>("Tests/Ui/UiTestScreen");
        EXPECT_TRUE(ui);
        return ui ? ui->Instantiate(engine->scene()) : nullptr;
    }
    // Pixels in a box (screen points, bottom-left origin) within `tol` of a colour.
    static int Count(const Image& img, int x0, int y0, int x1, int y1, Color32 want, int tol) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += Near(img.AtScreen(x, y), want, tol) ? 1 : 0;
        return n;
    }
};

TEST_F(UiRender, ButtonAndTextsDrawOverTheWorld) {
    ASSERT_TRUE(Load());
    for (int i = 0; i < 3; ++i) engine->Frame();
    const Image& img = Frame();
    std::string file = ::testing::TempDir() + "ui_render_scene.png";
        Status saved = img.SavePng(file);
        ASSERT_TRUE(saved) << saved.error;
    std::printf("world + UI screenshot: %s\n", file.c_str());

    // The button: 600 x 240 units at half scale, centred: 300 x 120 pixels around (270, 480).
    const Color32 green = C32("#2E9E5B");
    EXPECT_TRUE(Near(img.AtScreen(270 - 120, 480 + 40), green, 8));
    EXPECT_TRUE(Near(img.AtScreen(270 + 120, 480 - 40), green, 8));
    // Rounded corners: the very corner shows what lies behind, not the button.
    EXPECT_FALSE(Near(img.AtScreen(270 - 149, 480 + 59), green, 30));
    // The label: white glyphs in the middle of the button, green between them.
    int white = Count(img, 270 - 120, 480 - 30, 270 + 120, 480 + 30, C32("#FFFFFF"), 10);
    EXPECT_GT(white, 400);
    EXPECT_LT(white, 240 * 60 / 2);
    // The title: dark glyphs in the top band, on the sky.
    int dark = Count(img, 40, 960 - 100, 500, 960 - 40, C32("#1E2A3A"), 30);
    EXPECT_GT(dark, 300);
    // The world still shows where there is no UI: the test scene's circle.
    EXPECT_TRUE(Near(img.AtScreen(static_cast<int>(270 - 1.6f * 96), static_cast<int>(480 + 3.2f * 96)),
                     C32("#E84A4A"), 12));
}

TEST_F(UiRender, MissingSpriteAndFontDrawVisiblePlaceholders) {
    SceneObject* screen = Load(false);
    ASSERT_TRUE(screen);
    screen->Find("Button")->GetComponent<UiImage>()->sprite = {"Tests/Ui/Missing"};
    screen->Find("Title")->GetComponent<Text>()->font = {"Fonts/Missing"};
    const Image& img = Frame();
    std::string file = ::testing::TempDir() + "ui_placeholders.png";
        Status saved = img.SavePng(file);
        ASSERT_TRUE(saved) << saved.error;
    // The placeholder checker is magenta and black; the text placeholder a magenta frame.
    int magentaButton = Count(img, 270 - 150, 480 - 60, 270 + 150, 480 + 60, C32("#FF00FF"), 30);
    EXPECT_GT(magentaButton, 300 * 120 / 8);
    int magentaTitleEdge = Count(img, 30, 960 - 41, 510, 960 - 39, C32("#FF00FF"), 30);
    EXPECT_GT(magentaTitleEdge, 400);
}

}  // namespace
}  // namespace eng::test
