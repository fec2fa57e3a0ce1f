// Pointer input of the game: the full-screen input surface behind the UI and the per-frame flags
// InputManager writes into Data.input, read the way the game reads them (during the frame's
// updates, after the UI events, before the end-of-frame clearing).
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/platform/InputState.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "frame/Data.h"
#include "frame/FullScreenInputHandler.h"
#include "frame/InputManager.h"

namespace {

// Runs a callback in every frame's update, where the game polls the flags.
class FramePoll : public eng::Component {
public:
    // Replaceable, so a test can decide whether UpdateEvent is called in a frame.
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

class InputManagerTest : public ::testing::Test {
protected:
    InputManagerTest() {
        // The flags are static and survive from one test to the next, so each test starts from
        // cleared ones.
        Data::input = InputData{};
        input = &engine.AddSystem<eng::InputState>(engine);
        engine.AddSystem<eng::EventSystem>(engine);
        input->SetScreen({540, 960, 160});

        eng::SceneObject* camObject = engine.scene().CreateObject("Main Camera");
        // Ten units back along z. With distanceFromCamera at 10 the surface's hits lie at z = -10
        // + 10 = 0.
        camObject->transform()->SetPosition({0, 0, -10});
        camera = camObject->AddComponent<eng::Camera>();

        eng::SceneObject* receiver = engine.scene().CreateObject("Input");
        manager = receiver->AddComponent<InputManager>();
        surface = receiver->AddComponent<Zelto::FullScreenInputHandler>();
        surface->attachedCamera = camera;
        // The surface names this object as the target of its hits, and InputManager sits on the
        // same object, so pointer events on the surface reach the manager.
        surface->receiver = receiver;
        surface->distanceFromCamera = 10;

        // A retry button in the top-right corner, over the surface.
        eng::SceneObject* canvasObject = engine.scene().CreateObject("Canvas");
        canvasObject->AddComponent<eng::RectTransform>();
        canvasObject->AddComponent<eng::Canvas>();
        canvasObject->AddComponent<eng::GraphicRaycaster>();
        eng::SceneObject* button = engine.scene().CreateObject("RetryButton", canvasObject);
        auto* rt = button->AddComponent<eng::RectTransform>();
        // Anchors and pivot in the top-right corner make the button cover x from 440 to 540 and y
        // from 860 to 960 on the 540 by 960 screen.
        rt->anchorMin = rt->anchorMax = rt->pivot = {1, 1};
        rt->sizeDelta = {200, 200};  // 100 x 100 pixels at half scale
        button->AddComponent<eng::UiImage>();

        poll = engine.scene().CreateObject("Poll")->AddComponent<FramePoll>();
        // Refreshes the flags first and then copies them. The copy is needed because the one-frame
        // flags are cleared at the end of the frame, before Frame returns.
        poll->onUpdate = [this] {
            manager->UpdateEvent();
            seen = Data::input;
        };
    }

    // One frame; returns the flags as the game saw them during its updates.
    InputData Frame() {
        engine.Frame();
        return seen;
    }

    eng::Engine engine;
    eng::InputState* input;
    eng::Camera* camera;
    InputManager* manager;
    Zelto::FullScreenInputHandler* surface;
    FramePoll* poll;
    InputData seen;
};

TEST_F(InputManagerTest, SingleTapAcrossFrames) {
    // The press, one idle frame, the release and another idle frame: the \"just\" flags and
    // clicked last a single frame each, while pointerDown stays set until the release.
    input->PushPointerDown({100, 200});
    InputData f1 = Frame();
    EXPECT_TRUE(f1.justPointerDown);
    EXPECT_TRUE(f1.pointerDown);
    EXPECT_FALSE(f1.justPointerUp);
    EXPECT_EQ(f1.justPointerDownPosition, (eng::Vector3{100, 200, 0}));

    InputData f2 = Frame();
    EXPECT_FALSE(f2.justPointerDown);
    // No event arrived in this frame; the state is carried over from the one before.
    EXPECT_TRUE(f2.pointerDown);

    input->PushPointerUp({100, 200});
    InputData f3 = Frame();
    EXPECT_TRUE(f3.justPointerUp);
    // A release at the point of the press counts as a click in the same frame as justPointerUp.
    EXPECT_TRUE(f3.clicked);
    EXPECT_FALSE(f3.pointerDown);
    EXPECT_EQ(f3.clickPosition, (eng::Vector3{100, 200, 0}));
    EXPECT_EQ(f3.justPointerUpPosition, (eng::Vector3{100, 200, 0}));

    InputData f4 = Frame();
    EXPECT_FALSE(f4.justPointerUp || f4.clicked || f4.justPointerDown);
    // Positions and state flags stay after the clearing.
    EXPECT_EQ(Data::input.justPointerUpPosition, (eng::Vector3{100, 200, 0}));
}

TEST_F(InputManagerTest, PressAndReleaseInOneFrame) {
    // Both events are handled before the updates, so the game sees both edges at once. The state
    // flag is already down again, so code that polls pointerDown alone would miss the tap.
    input->InjectTap({50, 50});
    InputData f = Frame();
    EXPECT_TRUE(f.justPointerDown);
    EXPECT_TRUE(f.justPointerUp);
    EXPECT_TRUE(f.clicked);
    EXPECT_FALSE(f.pointerDown);
}

TEST_F(InputManagerTest, TapOnAButtonChangesNoFlag) {
    // This is (490, 910), inside the button's area. The button lies over the surface and takes the
    // tap, so InputManager gets no event.
    input->InjectTap({540 - 50, 960 - 50});
    InputData f = Frame();
    EXPECT_FALSE(f.justPointerDown || f.pointerDown || f.justPointerUp || f.clicked);
    // Not only the flags but also the stored position keeps its initial value.
    EXPECT_EQ(f.justPointerDownPosition, eng::Vector3{});
}

TEST_F(InputManagerTest, HoldingFollowsThePointerAndDragFlagsFollowTheDrag) {
    input->PushPointerDown({100, 100});
    EXPECT_TRUE(Frame().justPointerDown);
    for (int i = 1; i <= 5; ++i) {
        // Moves from 120 to 200 in steps of 20 pixels. The first step is already enough to begin a
        // drag, so justBeginDrag is set for i = 1 only and drag stays on throughout.
        input->PushPointerMove({100.0f + 20.0f * static_cast<float>(i), 100});
        InputData f = Frame();
        EXPECT_FALSE(f.justPointerDown);
        EXPECT_TRUE(f.pointerDown);
        EXPECT_EQ(f.pointerDownPosition, (eng::Vector3{100.0f + 20.0f * static_cast<float>(i), 100, 0}));
        EXPECT_EQ(f.justBeginDrag, i == 1) << "frame " << i;
        EXPECT_TRUE(f.drag);
    }
    // Released where the last move ended. In that frame drag is already off and justEndDrag on;
    // one frame later justEndDrag is cleared too.
    input->PushPointerUp({200, 100});
    InputData up = Frame();
    EXPECT_TRUE(up.justEndDrag);
    EXPECT_FALSE(up.drag);
    EXPECT_FALSE(Frame().justEndDrag);
}

TEST_F(InputManagerTest, PointerPositionIsNotRefreshedWhileUpdateEventIsNotCalled) {
    // Start-up: the main component does not call UpdateEvent yet.
    poll->onUpdate = [this] { seen = Data::input; };
    // The move reaches the engine, but with no UpdateEvent call nothing copies it into the flags,
    // so the position stays zero.
    input->PushPointerMove({300, 400});
    EXPECT_EQ(Frame().pointerDownPosition, eng::Vector3{});
    poll->onUpdate = [this] {
        manager->UpdateEvent();
        seen = Data::input;
    };
    // No further move is sent: UpdateEvent picks up where the pointer already is.
    EXPECT_EQ(Frame().pointerDownPosition, (eng::Vector3{300, 400, 0})) << "refreshed with no pointer down";
}

TEST_F(InputManagerTest, SurfaceClaimsOnScreenPointsOnly) {
    eng::PointerEventData e;
    // Placeholders from other raycasters, so that the first hit of the surface lands at position 2
    // and its index can be told from a count that starts at 0.
    std::vector<eng::RaycastResult> hits(2);  // two hits found before it
    struct Case {
        eng::Vector2 p;
        bool hit;
    };
    // The area is half-open: 0 is inside, while the width 540 and the height 960 are outside. Thus
    // (539, 959) is the last pixel accepted, and even -0.5 is refused.
    for (Case c : {Case{{0, 0}, true}, Case{{539, 959}, true}, Case{{540, 10}, false}, Case{{10, 960}, false},
                   Case{{-1, 10}, false}, Case{{10, -0.5f}, false}}) {
        e.position = c.p;
        size_t before = hits.size();
        surface->Raycast(e, hits);
        EXPECT_EQ(hits.size() - before, c.hit ? 1u : 0u) << c.p.x << "," << c.p.y;
    }
    // The first hit the surface added, made by the point (0, 0).
    const eng::RaycastResult& r = hits[2];
    EXPECT_EQ(r.index, 2);
    EXPECT_EQ(r.object.get(), manager->sceneObject());
    EXPECT_EQ(r.module, surface);
    EXPECT_FLOAT_EQ(r.distance, 10);
    // The point tested was a screen corner, yet the result lies straight ahead of the camera: its
    // position plus the distance along its view, not the place under the pointer.
    EXPECT_EQ(r.worldPosition, (eng::Vector3{0, 0, 0}));
    EXPECT_EQ(r.worldNormal, (eng::Vector3{0, 0, -1}));
    EXPECT_EQ(surface->eventCamera(), camera);
    // The last accepted point: (539, 959), over the shorter side of 540 pixels.
    EXPECT_EQ(surface->ScreenPosition, (eng::Vector2{539, 959}));
    // Both axes are divided by the same shorter side, so y may exceed 1: 959 / 540 is about 1.78.
    EXPECT_FLOAT_EQ(surface->NormalizedScreenPosition.y, 959.0f / 540.0f);
}

TEST_F(InputManagerTest, SurfaceWithoutReceiverOrCameraIsSafe) {
    // Without a camera the surface still claims the pointer, and the hit is placed at the distance
    // from the origin, z = 10 instead of 0.
    surface->attachedCamera = nullptr;
    eng::PointerEventData e;
    e.position = {10, 10};
    std::vector<eng::RaycastResult> hits;
    surface->Raycast(e, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].worldPosition, (eng::Vector3{0, 0, 10}));
    // Without a receiver there is no object to report, so the list keeps the one hit from before.
    surface->receiver = nullptr;
    surface->Raycast(e, hits);
    EXPECT_EQ(hits.size(), 1u) << "nothing to claim the pointer for";
}

}  // namespace
