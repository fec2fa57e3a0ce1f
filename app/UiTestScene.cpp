/*
 * Builds a camera, the test screen and a probe component that reports to stdout. SetUpUiTestScene
 * first makes sure the systems it relies on exist, then loads the prefab, finds its button and
 * hands it to the probe. From there the probe works by itself: it announces the screen from Update
 * and, on a click, prints a line and quits the engine.
 */
#include "UiTestScene.h"

#include <cstdio>
#include <memory>

#include "engine/content/Prefab.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"

namespace {

constexpr const char* kScreenPath = "Tests/Ui/UiTestScreen";

// Reports the screen ready after its first drawn frame and prints each click.
class UiTestProbe : public eng::Component {
public:
    eng::Ref<eng::Button> button;
    void Start() override {
        if (button) _click = button->onClick.Connect([this] {
            std::printf("button clicked\n");
            // Flushed at once because stdout is buffered when it goes to a pipe, and a test
            // waiting for this line would otherwise not see it in time.
            std::fflush(stdout);
            engine().Quit();
        });
    }
    void Update() override {
        // True on the second Update, when the counter goes from 1 to 2; the first frame is
        // complete by then.
        if (_frames++ == 1) {
            std::printf("ui test ready\n");
            std::fflush(stdout);
        }
    }

private:
    eng::Connection _click;
    int _frames = 0;
};

}  // namespace

bool SetUpUiTestScene(eng::Engine& engine) {
    if (!eng::EventSystem::Of(engine)) engine.AddSystem<eng::EventSystem>(engine);
    if (!engine.GetSystem<eng::CanvasRenderer>()) engine.AddSystem<eng::CanvasRenderer>(engine);
    eng::Resources* res = engine.GetSystem<eng::Resources>();
    if (!res) res = &engine.AddSystem<eng::Resources>(engine);

    eng::SceneObject* cam = engine.scene().CreateObject("UiTestCamera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<eng::Camera>();
    camera->backgroundColor = eng::Color{0.85f, 0.9f, 0.95f, 1.0f};

    std::shared_ptr<eng::Prefab> prefab = res->Load<eng::Prefab>(kScreenPath);
    eng::SceneObject* screen = prefab ? prefab->Instantiate(engine.scene()) : nullptr;
    eng::SceneObject* buttonObject = screen ? screen->Find("Button") : nullptr;
    eng::Button* button = buttonObject ? buttonObject->GetComponent<eng::Button>() : nullptr;
    // One test covers a missing prefab, a failed instantiation, a missing child and a child
    // without a Button, since each step above passes null along.
    if (!button) {
        std::fprintf(stderr, "--ui-test: the test screen \"%s\" (with a \"Button\" child carrying a Button) "
                     "could not be loaded from %s\n", kScreenPath, res->root().c_str());
        return false;
    }
    auto* probe = engine.scene().CreateObject("UiTestProbe")->AddComponent<UiTestProbe>();
    // Start connects the click handler only if button is set, so it is assigned here, before a
    // frame runs.
    probe->button = button;
    return true;
}
