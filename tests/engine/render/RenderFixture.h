// A headless engine with resources, input and the software renderer, plus helpers to build a
// camera and read the finished frame.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/InputState.h"
#include "engine/render/Camera.h"
#include "engine/render/Host.h"
#include "engine/render/RenderSystem.h"

namespace eng::test {

// Gives each test its own engine, with raw pointers to the host, renderer and input that belong to
// it. SetUp builds a 540 x 960 screen, and a test may call Build again for another size, after
// which pointers taken from the earlier engine must not be used. MakeCamera adds a camera to the
// current scene. Frame returns the picture, from which Near and C32 compare single pixels with
// HTML colours.
class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override { Build(540, 960); }

    void Build(int w, int h, bool noRender = false) {
        // The old engine is destroyed before the new one is constructed; assigning make_unique
        // alone would let both exist for a moment.
        host = nullptr;
        engine.reset();
        engine = std::make_unique<Engine>();
        engine->AddSystem<Resources>(*engine);
        HostOptions o;
        o.headless = true;
        o.noRender = noRender;
        o.width = w;
        o.height = h;
        host = &Host::Create(*engine, o);
        render = RenderSystem::Of(*engine);
        input = InputState::Of(*engine);
    }

    Camera* MakeCamera(bool ortho = true, Vector3 pos = {0, 0, -10}) {
        SceneObject* o = engine->scene().CreateObject("Camera");
        o->tag = "MainCamera";
        o->transform()->SetPosition(pos);
        auto* c = o->AddComponent<Camera>();
        c->orthographic = ortho;
        // Half the visible height in world units: 10 units over 960 pixels make 96 pixels per
        // unit.
        c->orthographicSize = 5;
        c->backgroundColor = Color::black();
        return c;
    }

    // Runs one frame and returns its finished screen.
    const Image& Frame() {
        // Requested before the frame runs, so that this very frame is the one captured.
        render->RequestCapture();
        engine->Frame();
        return render->lastCapture();
    }

    std::unique_ptr<Engine> engine;
    Host* host = nullptr;
    RenderSystem* render = nullptr;
    InputState* input = nullptr;
};

// Channels within `tol` of the expected colour.
inline ::testing::AssertionResult Near(Color32 got, Color32 want, int tol = 6) {
    auto d = [](int a, int b) { return a > b ? a - b : b - a; };
    if (d(got.r, want.r) <= tol && d(got.g, want.g) <= tol && d(got.b, want.b) <= tol && d(got.a, want.a) <= tol)
        return ::testing::AssertionSuccess();
    // The casts to int make the message show numbers, where byte-sized channels would print as
    // characters.
    return ::testing::AssertionFailure() << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << ", "
                                         << int(got.a) << ") want (" << int(want.r) << ", " << int(want.g) << ", "
                                         << int(want.b) << ", " << int(want.a) << ")";
}

inline Color32 C32(const char* html) {
    Color c;
    Color::TryParseHtml(html, c);
    return {c.Byte(0), c.Byte(1), c.Byte(2), c.Byte(3)};
}

}  // namespace eng::test
