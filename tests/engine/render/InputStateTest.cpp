// Input as the frame sees it: events pushed between frames arrive at the next one, one-frame parts
// clear at its end, touches and the mouse share the primary pointer the way the game expects.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/InputState.h"

namespace eng {
namespace {

class InputTest : public ::testing::Test {
protected:
    Engine engine;
    InputState& in = engine.AddSystem<InputState>(engine);
};

TEST_F(InputTest, TapIsCollectedByTheNextFrameAndClearedAfterIt) {
    in.InjectTap({100, 200});
    EXPECT_FALSE(in.PointerDownThisFrame());  // not before a frame collects it
    engine.Frame();
    EXPECT_FALSE(in.PointerDownThisFrame());  // the frame's end cleared it
    EXPECT_FALSE(in.pointerHeld());
    EXPECT_EQ(in.pointerPosition(), Vector2(100, 200));
}

TEST_F(InputTest, EventsAreVisibleDuringTheirFrameInOrder) {
    struct Probe : EngineSystem {
        InputState* in;
        std::vector<std::vector<PointerPhase>> seen;
        std::vector<bool> held;
        void UiEvents() override {
            std::vector<PointerPhase> p;
            for (auto& e : in->pointerEvents()) p.push_back(e.phase);
            seen.push_back(p);
            held.push_back(in->pointerHeld());
        }
    };
    auto& probe = engine.AddSystem<Probe>();
    probe.in = &in;
    in.PushPointerDown({10, 10});
    in.PushPointerMove({20, 10});
    engine.Frame();
    engine.Frame();  // nothing new: the list is empty, the press still held
    in.PushPointerUp({30, 10});
    in.PushPointerUp({30, 10});  // a second release without a press is dropped
    engine.Frame();
    using P = PointerPhase;
    ASSERT_EQ(probe.seen.size(), 3u);
    EXPECT_EQ(probe.seen[0], (std::vector<P>{P::Down, P::Move}));
    EXPECT_TRUE(probe.seen[1].empty());
    EXPECT_EQ(probe.seen[2], (std::vector<P>{P::Up}));
    EXPECT_EQ(probe.held, (std::vector<bool>{true, true, false}));
}

TEST_F(InputTest, FirstFingerIsPrimaryAndOwnsThePointer) {
    in.PushTouchDown({50, 50}, 7);
    in.PushTouchDown({300, 300}, 9);
    in.PushTouchMove({310, 310}, 9);
    engine.Frame();
    EXPECT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.pointerPosition(), Vector2(50, 50));  // the second finger does not move it
    in.PushTouchUp({55, 55}, 7);
    in.PushTouchMove({320, 320}, 9);
    engine.Frame();
    EXPECT_FALSE(in.pointerHeld());
    EXPECT_TRUE(in.anyPointerHeld());
    EXPECT_EQ(in.pointerPosition(), Vector2(55, 55));
    in.PushTouchUp({0, 0}, 42);  // a finger never seen going down
    in.PushTouchUp({320, 320}, 9);
    engine.Frame();
    EXPECT_FALSE(in.anyPointerHeld());
    EXPECT_EQ(in.touchCount(), 0);
}

TEST_F(InputTest, KeysAreDownForOneFrameHeldUntilReleased) {
    struct Probe : EngineSystem {
        InputState* in;
        std::string log;
        void UiEvents() override {
            log += std::string(in->GetKeyDown(KeyCode::R) ? "d" : "-") + (in->GetKey(KeyCode::R) ? "h" : "-") +
                   (in->GetKeyUp(KeyCode::R) ? "u" : "-") + " ";
        }
    };
    auto& probe = engine.AddSystem<Probe>();
    probe.in = &in;
    in.PushKeyDown(KeyCode::R);
    engine.Frame();
    in.PushKeyDown(KeyCode::R);  // auto-repeat is not a new press
    engine.Frame();
    in.PushKeyUp(KeyCode::R);
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(probe.log, "dh- -h- --u --- ");
}

TEST_F(InputTest, ScreenChangeIsReportedForOneFrame) {
    in.SetScreen({720, 1280, 320});
    EXPECT_TRUE(in.screenResized());
    engine.Frame();
    EXPECT_FALSE(in.screenResized());
    in.SetScreen({720, 1280, 320});
    EXPECT_FALSE(in.screenResized());
}

}  // namespace
}  // namespace eng
