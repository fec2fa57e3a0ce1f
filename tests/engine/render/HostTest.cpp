// The host: headless fallback when no window can be opened, screenshots of a chosen or the last
// frame, the picture's place in a window of another aspect, and (with a display) real window
// events mapped through it to bottom-left screen pixels, a resize, and the pause of a hidden window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Component.h"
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
        Status finished = host.Finish();
        EXPECT_EQ(finished.ok(), c.ok) << c.file << ": " << finished.error;
        EXPECT_EQ(std::filesystem::exists(c.file), c.ok);
        if (!c.ok) {
            EXPECT_NE(finished.error.find("frame 99 was never drawn"), std::string::npos) << finished.error;
        } else {
            auto img = Texture2D::LoadPng(c.file);
            ASSERT_TRUE(img) << img.error();
            EXPECT_EQ((*img)->width(), 64);
            EXPECT_EQ((*img)->GetPixel(10, 10), Color(0, 1, 0, 1));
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
    o.width = 225;  // the picture's own 9:16: no bar
    o.height = 400;
    o.vsync = false;
    o.pauseOnFocusLoss = false;  // other tests' windows may take the focus
    Host& host = Host::Create(e, o);
    ASSERT_FALSE(host.headless()) << host.fallbackReason();
    struct Probe : EngineSystem {
        explicit Probe(Engine& engine) : engine(engine) {}
        Engine& engine;
        std::vector<PointerEvent> downs;
        void UiEvents() override {
            for (auto& p : InputState::Of(engine)->pointerEvents())
                if (p.phase == PointerPhase::Down) downs.push_back(p);
        }
    };
    auto& probe = e.AddSystem<Probe>(e);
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
    EXPECT_NEAR(probe.downs[0].position.x, 10.0f * in.screen().width / 225, 1e-3f);
    EXPECT_NEAR(probe.downs[0].position.y, (400.0f - 1 - 30) * in.screen().height / 400, 1e-3f);
    EXPECT_EQ(probe.downs[0].pointerId, kMouseLeft);
}


TEST(Host, ThePictureKeepsItsAspectInAnyWindow) {
    struct Case {
        int outW, outH;
        PixelRect expected;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},        // the picture's own aspect: no bar
        {389, 691, {0, 0, 389, 691}},        // within a pixel of it: no bar either
        {1000, 600, {331, 0, 338, 600}},     // landscape: bars left and right
        {1080, 2400, {0, 240, 1080, 1920}},  // a taller phone: bars above and below
        {1, 1, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.outW) + "x" + std::to_string(c.outH));
        EXPECT_EQ(Host::FitAspect(c.outW, c.outH, 9, 16), c.expected);
    }
    // The default window: the largest 9:16 in 90 % of the usable screen.
    int w = 0, h = 0;
    Host::DefaultWindowSize(1366, 768, 9, 16, w, h);
    EXPECT_EQ(w, 389);
    EXPECT_EQ(h, 691);
    Host::DefaultWindowSize(1080, 1920, 9, 16, w, h);
    EXPECT_EQ(w, 972);
    EXPECT_EQ(h, 1728);
    // A remembered size larger than the screen now is shrunk to fit, keeping its aspect.
    struct Remembered {
        int w, h, usableW, usableH, expectedW, expectedH;
    };
    const Remembered remembered[] = {
        {1080, 1920, 1366, 768, 432, 768},  // from a tall monitor onto a laptop screen
        {1000, 600, 1366, 768, 1000, 600},  // fits: kept
        {2000, 600, 1366, 768, 1366, 409},  // too wide only
    };
    for (const Remembered& r : remembered) {
        SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h));
        w = r.w;
        h = r.h;
        Host::FitRememberedWindow(r.usableW, r.usableH, w, h);
        EXPECT_EQ(w, r.expectedW);
        EXPECT_EQ(h, r.expectedH);
    }
    // Output pixels through a pillarbox: the picture's corners and centre, and a bar outside it.
    const PixelRect vp{331, 0, 338, 600};
    EXPECT_EQ(Host::OutputToScreen(331, 0, vp, 338, 600), Vector2(0, 599));
    EXPECT_EQ(Host::OutputToScreen(500, 300, vp, 676, 1200), Vector2(338, 598));
    EXPECT_LT(Host::OutputToScreen(100, 300, vp, 338, 600).x, 0.0f);
}

bool HaveDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

TEST(Host, AWindowOfAnyShapeBoxesAPortraitPictureAndClicksMapThroughIt) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display (run under xvfb-run to include this)";
    Engine e;
    HostOptions o;
    o.width = 1000;  // --size 1000x600: the window's size, not the picture's aspect
    o.height = 600;
    o.vsync = false;
    o.pauseOnFocusLoss = false;  // other tests' windows may take the focus
    Host& host = Host::Create(e, o);
    ASSERT_FALSE(host.headless()) << host.fallbackReason();
    int changes = 0;
    Connection c = host.physicalScreenChanged().Connect([&] { ++changes; });
    e.Frame();
    ASSERT_EQ(host.outputWidth(), 1000);
    EXPECT_EQ(host.viewport(), (PixelRect{331, 0, 338, 600}));  // portrait, centred, whole
    EXPECT_EQ(changes, 0);
    SDL_Window* window = SDL_GetWindowFromID(1);
    for (uint32_t id = 1; !window && id < 16; ++id) window = SDL_GetWindowFromID(id);
    ASSERT_TRUE(window);
    SDL_SetWindowSize(window, 600, 800);
    for (int i = 0; i < 50 && host.viewport().h != 800; ++i) {
        SDL_Delay(20);
        e.Frame();
    }
    ASSERT_EQ(host.outputWidth(), 600);
    EXPECT_EQ(host.viewport(), (PixelRect{75, 0, 450, 800}));
    EXPECT_EQ(changes, 1);
    InputState& in = *InputState::Of(e);
    EXPECT_EQ(in.screen().width, 450);
    EXPECT_EQ(in.screen().height, 800);
    struct Probe : EngineSystem {
        explicit Probe(Engine& engine) : engine(engine) {}
        Engine& engine;
        std::vector<Vector2> downs;
        void UiEvents() override {
            for (auto& p : InputState::Of(engine)->pointerEvents())
                if (p.phase == PointerPhase::Down) downs.push_back(p.position);
        }
    };
    auto& probe = e.AddSystem<Probe>(e);

    SDL_Event ev{};
    ev.type = SDL_MOUSEBUTTONDOWN;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.x = 175;  // 100 pixels into the picture
    ev.button.y = 30;
    SDL_PushEvent(&ev);
    e.Frame();
    ASSERT_EQ(probe.downs.size(), 1u);
    EXPECT_NEAR(probe.downs[0].x, 100.0f, 1e-3f);
    EXPECT_NEAR(probe.downs[0].y, 800.0f - 1 - 30, 1e-3f);
}

// A hidden window pauses the scene and runs no frame until it is shown again.
TEST(Host, AHiddenWindowPausesUntilShown) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display (run under xvfb-run to include this)";
    struct PauseLog : Component {
        std::vector<bool> calls;
        void OnApplicationPause(bool paused) override { calls.push_back(paused); }
    };
    Engine e;
    HostOptions o;
    o.width = 200;
    o.height = 400;
    o.vsync = false;
    o.pauseOnFocusLoss = false;  // other tests' windows may take the focus
    Host& host = Host::Create(e, o);
    ASSERT_FALSE(host.headless()) << host.fallbackReason();
    auto* log = e.scene().CreateObject("Log")->AddComponent<PauseLog>();
    // The window's own first events (mapped, exposed) may come late on a busy display.
    for (int i = 0; i < 20; ++i) {
        e.Frame();
        SDL_Delay(10);
    }
    log->calls.clear();
    // Really hidden, so other windows on a shared display cannot expose it meanwhile; the timer
    // tells the host it is shown again.
    SDL_HideWindow(host.window());
    SDL_TimerID timer = SDL_AddTimer(
        300,
        [](Uint32, void*) -> Uint32 {
            SDL_Event show{};
            show.type = SDL_WINDOWEVENT;
            show.window.event = SDL_WINDOWEVENT_SHOWN;
            SDL_PushEvent(&show);
            return 0;
        },
        nullptr);
    ASSERT_NE(timer, 0) << SDL_GetError();
    const int64_t frames = e.frameCount();
    auto start = std::chrono::steady_clock::now();
    e.Frame();
    double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(waited, 0.25);
    EXPECT_EQ(e.frameCount(), frames + 1);
    EXPECT_EQ(log->calls, (std::vector<bool>{true, false}));
    EXPECT_FALSE(host.paused());
}

}  // namespace
}  // namespace eng
