// The touch cursor: off for the whole run without the debug-key handler; otherwise the up image
// during the press animation, the down image while the finger stays, and nothing after a release.
// Presses come through the engine's input; the pointer flags of the hub are set from it before the
// cursor's update, as the input manager does in the game.
#include <gtest/gtest.h>

#include "UiGameTestSupport.h"
#include "engine/ui/UiImage.h"
#include "frame/flow/DebugManager.h"
#include "ui/UiScreens.h"

namespace {

// Drives the touch cursor frame by frame with pushed pointer events and checks which of its two
// images is enabled. The fixture hangs a marker with both images under a cursor that fills the
// canvas, and the stepper's beforeStep copies the engine's pointer edges into Data::input, where
// the cursor looks for them. The tests that expect a visible cursor set up the debug handler
// first, then call Initialize, then push input and run frames.
class UiCursorTest : public ui_game_test::GameUiFixture {
protected:
    UiCursorTest() {
        // The stepper calls beforeStep in its Update even when no routine has been started, so the
        // flags are refreshed in frames where the tests run no routine of their own.
        stepper->beforeStep = [this] {
            Data::input.justPointerDown = input->PointerDownThisFrame();
            Data::input.justPointerUp = input->PointerUpThisFrame();
        };
        eng::SceneObject* cursorObject = engine.scene().CreateObject("Cursor", canvasObject);
        cursorObject->AddComponent<eng::RectTransform>()->StretchToParent();
        cursor = cursorObject->AddComponent<UiCursor>();
        eng::SceneObject* marker = engine.scene().CreateObject("Marker", cursorObject);
        marker->AddComponent<eng::RectTransform>();
        up = engine.scene().CreateObject("Up", marker)->AddComponent<eng::UiImage>();
        down = engine.scene().CreateObject("Down", marker)->AddComponent<eng::UiImage>();
        cursor->_root = marker;
        cursor->_pointerUpImage = up;
        cursor->_pointerDownImage = down;
        cursor->_pointerUpDuration = 0.25f;  // 15 frames
    }
    // Must come before Initialize. It replaces the whole GameData, so anything a test put there
    // earlier is lost.
    void WithDebugHandler() {
        Data::game = std::make_unique<GameData>();
        Data::game->debug = engine.scene().CreateObject("Debug")->AddComponent<DebugManager>();
    }
    eng::Vector3 MarkerPosition() const { return cursor->_root->transform()->localPosition(); }

    UiCursor* cursor = nullptr;
    eng::UiImage* up = nullptr;
    eng::UiImage* down = nullptr;
};

TEST_F(UiCursorTest, WithoutADebugHandlerTheCursorStaysOff) {
    for (bool withGame : {false, true}) {
        SCOPED_TRACE(withGame ? "game data without a debug handler" : "no game data");
        if (withGame) Data::game = std::make_unique<GameData>();
        // The marker is switched on by hand first, so the check after Initialize proves that
        // Initialize itself switched it off.
        cursor->_root->SetActive(true);
        cursor->Initialize();
        EXPECT_FALSE(cursor->_root->activeSelf());
        input->PushPointerDown({300, 400});
        // Forty frames is well past the 15-frame animation, so a down image that came late would
        // be caught too.
        for (int i = 0; i < 40; ++i) {
            engine.Frame();
            EXPECT_FALSE(cursor->_root->activeSelf());
            EXPECT_FALSE(up->enabled());
            EXPECT_FALSE(down->enabled());
        }
        input->PushPointerUp({300, 400});
        engine.Frame();
        EXPECT_EQ(cursor->_coroutine, nullptr);
    }
}

TEST_F(UiCursorTest, AShortTapShowsOnlyTheUpImageUntilTheRelease) {
    WithDebugHandler();
    cursor->Initialize();
    EXPECT_FALSE(up->enabled());
    EXPECT_FALSE(down->enabled());

    input->PushPointerDown({100, 200});
    engine.Frame();
    EXPECT_TRUE(up->enabled());
    // The marker's position is measured from the centre of the 1080 x 1920 canvas: the press at
    // (100, 200) lands at (-440, -760).
    EXPECT_EQ(MarkerPosition(), (eng::Vector3{100 - 540, 200 - 960, 0}));
    // With the press frame this makes six frames, so the release comes before the 15-frame
    // animation has ended.
    for (int i = 0; i < 5; ++i) {
        engine.Frame();
        EXPECT_TRUE(up->enabled());
        EXPECT_FALSE(down->enabled());
    }
    input->PushPointerUp({100, 200});
    engine.Frame();
    EXPECT_FALSE(up->enabled());
    EXPECT_FALSE(down->enabled());
    // Runs past the moment the animation would have ended: the release must have stopped the
    // routine, or it would switch on the down image with no finger on the screen.
    for (int i = 0; i < 40; ++i) {
        engine.Frame();
        EXPECT_FALSE(down->enabled());
        EXPECT_FALSE(up->enabled());
    }
}

TEST_F(UiCursorTest, APressAndReleaseInOneFrameLeavesNothingShown) {
    WithDebugHandler();
    cursor->Initialize();
    // Both edges arrive in the same frame, so the cursor sees justPointerDown and justPointerUp
    // together; the release has to win and no routine may stay behind.
    input->InjectTap({100, 200});
    engine.Frame();
    EXPECT_FALSE(up->enabled());
    EXPECT_EQ(cursor->_coroutine, nullptr);
    for (int i = 0; i < 30; ++i) engine.Frame();
    EXPECT_FALSE(down->enabled());
}

TEST_F(UiCursorTest, ALongPressShowsTheDownImageAfterTheAnimationAndFollowsTheFinger) {
    WithDebugHandler();
    cursor->Initialize();
    input->PushPointerDown({100, 200});
    engine.Frame();
    // Counts frames since the press, with the press frame as 1. The bound of 40 ends the loop if
    // the down image does not come, and the range check below then fails.
    int frame = 1;
    for (; frame < 40 && !down->enabled(); ++frame) {
        EXPECT_TRUE(up->enabled());
        engine.Frame();
    }
    // 0.25 s at 60 frames a second is 15 frames; one more is allowed because the summed frame
    // times may fall just short of the duration.
    EXPECT_GE(frame, 15);
    EXPECT_LE(frame, 16);
    EXPECT_TRUE(down->enabled());
    EXPECT_FALSE(up->enabled());

    input->PushPointerMove({700, 1500});
    engine.Frame();
    engine.Frame();
    // The finger's new place, again from the centre: (160, 540).
    EXPECT_EQ(MarkerPosition(), (eng::Vector3{700 - 540, 1500 - 960, 0}));
    EXPECT_TRUE(down->enabled());

    input->PushPointerUp({700, 1500});
    engine.Frame();
    EXPECT_FALSE(down->enabled());
    EXPECT_FALSE(up->enabled());
    // The next press starts with the up image again.
    input->PushPointerDown({50, 60});
    engine.Frame();
    EXPECT_TRUE(up->enabled());
    EXPECT_FALSE(down->enabled());
}

}  // namespace
