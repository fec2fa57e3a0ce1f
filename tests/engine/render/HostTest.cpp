// The host: headless fallback when no window can be opened, screenshots of a chosen or the last
// frame, and (when a display is there) real window events mapped to bottom-left screen pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/platform/InputState.h"
#include "engine/platform/TempFolder.h"
#include "engine/render/Camera.h"
#include "engine/render/Host.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

namespace eng {
namespace {

void AddCamera(Engine& e, Color bg) {
    SceneObject* o = e.scene().CreateObject("Camera");
    o->transform()->SetPosition({0, 0, -10});
    o->AddComponent<Camera>()->backgroundColor = bg;
}

TEST(Host, FallsBackToHeadlessWhenNoWindowCanBeOpened) {
    const char* old = std::getenv("SDL_VIDEODRIVER");
    std::string saved = old ? old : "";
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    Engine e;
    HostOptions o;
    o.width = 200;
    o.height = 300;
    Host& host = Host::Create(e, o);
    if (old) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_VIDEODRIVER");
    EXPECT_TRUE(host.headless());
    EXPECT_FALSE(host.fallbackReason().empty());
    EXPECT_TRUE(host.drawing());
    EXPECT_EQ(InputState::Of(e)->screen().width, 200);
    EXPECT_EQ(InputState::Of(e)->screen().height, 300);
}

TEST(Host, ScreenshotOfAChosenFrameAndOfTheLast) {
    eng::testing::TempFolder folder;  // runs may overlap: a folder of this run's own
    const std::string dir = folder.path() + "/";
    struct Case {
        int64_t frame;
        std::string file;
        bool ok;
    } cases[] = {{2, dir + "host_frame2.png", true}, {-1, dir + "host_last.png", true}, {99, dir + "host_never.png", false}};
    for (const auto& c : cases) {
        std::filesystem::remove(c.file);
        Engine e;
        HostOptions o;
        o.headless = true;
        o.width = 64;
        o.height = 96;
        o.screenshotFile = c.file;
        o.screenshotFrame = c.frame;
        Host& host = Host::Create(e, o);
        AddCamera(e, Color(0, 1, 0, 1));
        for (int i = 0; i < 4; ++i) e.Frame();
        std::string error;
        EXPECT_EQ(host.Finish(error), c.ok) << c.file << ": " << error;
        EXPECT_EQ(std::filesystem::exists(c.file), c.ok);
        if (!c.ok) {
            EXPECT_NE(error.find("frame 99 was never drawn"), std::string::npos) << error;
        } else {
            auto img = Texture2D::LoadPng(c.file, error);
            ASSERT_TRUE(img) << error;
            EXPECT_EQ(img->width(), 64);
            EXPECT_EQ(img->GetPixel(10, 10), Color(0, 1, 0, 1));
        }
    }
}

TEST(Host, NoRenderDrawsNothingButKeepsTheScreen) {
    Engine e;
    HostOptions o;
    o.noRender = true;
    o.width = 300;
    o.height = 500;
    o.dpi = 420;
    Host& host = Host::Create(e, o);
    EXPECT_FALSE(host.drawing());
    e.Frame();
    EXPECT_EQ(InputState::Of(e)->screen().width, 300);
    EXPECT_FLOAT_EQ(InputState::Of(e)->screen().dpi, 420.0f);  // no display to ask: --dpi stands
}

TEST(Host, WindowEventsBecomeBottomLeftScreenPoints) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display (run under xvfb-run to include this)";
    Engine e;
    HostOptions o;
    o.width = 200;
    o.height = 400;
    o.vsync = false;
    Host& host = Host::Create(e, o);
    ASSERT_FALSE(host.headless()) << host.fallbackReason();
    struct Probe : EngineSystem {
        std::vector<PointerEvent> downs;
        void UiEvents() override {
            for (auto& p : InputState::Of(Engine::Get())->pointerEvents())
                if (p.phase == PointerPhase::Down) downs.push_back(p);
        }
    };
    auto& probe = e.AddSystem<Probe>();
    SDL_Event ev{};
    ev.type = SDL_MOUSEBUTTONDOWN;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.x = 10;
    ev.button.y = 30;  // 30 pixels below the top
    SDL_PushEvent(&ev);
    e.Frame();
    InputState& in = *InputState::Of(e);
    EXPECT_TRUE(in.pointerHeld());
    ASSERT_EQ(probe.downs.size(), 1u);
    // The real pointer may move too (the display's own mouse); the press keeps its own position.
    EXPECT_NEAR(probe.downs[0].position.x, 10.0f * in.screen().width / 200, 1e-3f);
    EXPECT_NEAR(probe.downs[0].position.y, (400.0f - 1 - 30) * in.screen().height / 400, 1e-3f);
    EXPECT_EQ(probe.downs[0].pointerId, kMouseLeft);
}

}  // namespace
}  // namespace eng
