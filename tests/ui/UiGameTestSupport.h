// Shared by the game-UI tests: an engine with a temporary data folder, input, the source content,
// the UI event system and a 1080 x 1920 overlay canvas (one UI unit per pixel), the player's record
// loaded fresh, and a component that steps one routine driver during the frame's updates, where
// the game steps its own.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/platform/InputState.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TempFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "frame/Data.h"
#include "frame/ManualCoroutine.h"

namespace ui_game_test {

class RoutineStepper : public eng::Component {
public:
    // Makes the routine in the next update; it takes its first step there at once.
    std::function<eng::Routine()> start;
    // Runs in every update before the step.
    std::function<void()> beforeStep;
    std::unique_ptr<ManualCoroutine> driver;
    bool ended = false;
    int steps = 0;

    bool running() const { return driver && !ended; }
    void Update() override {
        if (beforeStep) beforeStep();
        if (start) {
            driver = std::make_unique<ManualCoroutine>(start(), false);
            start = nullptr;
            ended = false;
            steps = 0;
        }
        if (driver && !ended) {
            ++steps;
            ended = !driver->MoveNext();
        }
    }
};

class GameUiFixture : public ::testing::Test {
protected:
    explicit GameUiFixture(eng::PlatformOptions options = {}) {
        Data::Reset();
        options.dataDir = folder.path();
        platform = &engine.AddSystem<eng::Platform>(engine, std::move(options));
        input = &engine.AddSystem<eng::InputState>(engine);
        engine.AddSystem<eng::Resources>(engine);
        events = &engine.AddSystem<eng::EventSystem>(engine);
        input->SetScreen({1080, 1920, 160.0f});
        canvasObject = engine.scene().CreateObject("Canvas");
        canvasObject->AddComponent<eng::RectTransform>();
        canvasObject->AddComponent<eng::Canvas>();
        canvasObject->AddComponent<eng::GraphicRaycaster>();
        stepper = engine.scene().CreateObject("Stepper")->AddComponent<RoutineStepper>();
        Data::platform = platform;
        Data::time = &engine.time;
        Data::user = UserData::Load();
    }
    ~GameUiFixture() override { Data::Reset(); }

    // The screen point at the centre of `object`'s rect, after laying the canvas out.
    eng::Vector2 CentreOf(eng::SceneObject* object) {
        events->LayoutCanvases();
        eng::Vector3 c[4];
        object->GetComponent<eng::RectTransform>()->GetWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    // A press and release on `object` in the next frame, through the event system.
    void Tap(eng::SceneObject* object) { input->InjectTap(CentreOf(object)); }

    eng::testing::TempFolder folder;
    eng::Engine engine;
    eng::Platform* platform = nullptr;
    eng::InputState* input = nullptr;
    eng::EventSystem* events = nullptr;
    eng::SceneObject* canvasObject = nullptr;
    RoutineStepper* stepper = nullptr;
};

}  // namespace ui_game_test
