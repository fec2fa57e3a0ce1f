// Shared by the UI tests: an engine with input, resources and the event system, a 1080 x 1920
// canvas (one UI unit per pixel), helpers to build rects, and a component that records every
// pointer event it receives.
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/InputState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace ui_test {

// Records the pointer events delivered to its object, in order ("down", "up", "click", ...).
class EventRecorder : public eng::Component,
                      public eng::IPointerDownHandler,
                      public eng::IPointerUpHandler,
                      public eng::IPointerClickHandler,
                      public eng::IBeginDragHandler,
                      public eng::IDragHandler,
                      public eng::IEndDragHandler {
public:
    std::vector<std::string> events;
    void OnPointerDown(eng::PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(eng::PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(eng::PointerEventData&) override { events.push_back("click"); }
    void OnBeginDrag(eng::PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(eng::PointerEventData&) override { events.push_back("drag"); }
    void OnEndDrag(eng::PointerEventData&) override { events.push_back("end"); }
};

// Collects log messages of one kind while alive.
class LogCapture {
public:
    explicit LogCapture(eng::LogType type = eng::LogType::Error)
        : _c(eng::Log::messageReceived().Connect([this, type](const eng::LogMessage& m) {
              if (m.type == type) messages.push_back(m.condition);
          })) {}
    std::vector<std::string> messages;
    bool Contains(const std::string& part) const {
        for (auto& m : messages)
            if (m.find(part) != std::string::npos) return true;
        return false;
    }

private:
    eng::Connection _c;
};

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        input = &engine.AddSystem<eng::InputState>(engine);
        engine.AddSystem<eng::Resources>(engine);
        events = &engine.AddSystem<eng::EventSystem>(engine);
        SetScreen(1080, 1920);
        canvasObject = engine.scene().CreateObject("Canvas");
        canvasObject->AddComponent<eng::RectTransform>();
        canvas = canvasObject->AddComponent<eng::Canvas>();
        canvasObject->AddComponent<eng::GraphicRaycaster>();
    }

    void SetScreen(int w, int h) { input->SetScreen({w, h, 160.0f}); }

    // A rect under `parent` (the canvas when null), centred anchors, with a raycast-target image.
    eng::SceneObject* MakeRect(const std::string& name, eng::Vector2 pos, eng::Vector2 size,
                               eng::SceneObject* parent = nullptr, bool image = true) {
        eng::SceneObject* o = engine.scene().CreateObject(name, parent ? parent : canvasObject);
        auto* rt = o->AddComponent<eng::RectTransform>();
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(pos);
        if (image) o->AddComponent<eng::UiImage>();
        return o;
    }

    // Screen point of a canvas-centred position (the canvas is 1080 x 1920 at one unit per pixel).
    static eng::Vector2 At(float x, float y) { return {540.0f + x, 960.0f + y}; }

    eng::Engine engine;
    eng::InputState* input = nullptr;
    eng::EventSystem* events = nullptr;
    eng::SceneObject* canvasObject = nullptr;
    eng::Canvas* canvas = nullptr;
};

}  // namespace ui_test
