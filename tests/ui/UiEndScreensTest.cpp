// The clear and fail screens: the clear picture's style from the player's setting, the clear text
// in the device language, and how long each screen stays up when its routine runs.
#include <gtest/gtest.h>

#include "UiGameTestSupport.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "ui/UiClearFeedback.h"
#include "ui/UiScreens.h"

namespace {

// Runs the clear and fail screens on a canvas and checks what they show and for how long. A test
// calls Initialize, hands the screen's routine to the stepper through start, and runs one frame so
// that the stepper creates the routine and takes its first step. After that it counts frames until
// the routine ends. Style, sound and language come from shared user and platform data, so they are
// set before the call that reads them.
class UiEndScreensTest : public ui_game_test::GameUiFixture {
protected:
    UiEndScreensTest() {
        eng::SceneObject* clearObject = engine.scene().CreateObject("ClearScreen", canvasObject);
        clearObject->AddComponent<eng::RectTransform>()->StretchToParent();
        clear = clearObject->AddComponent<UiClearLevel>();
        eng::SceneObject* clearRoot = engine.scene().CreateObject("Root", clearObject);
        clearRoot->AddComponent<eng::RectTransform>();
        eng::SceneObject* pictureObject = engine.scene().CreateObject("Picture", clearRoot);
        pictureObject->AddComponent<eng::RectTransform>()->SetAnchoredPosition({0, 300});
        picture = pictureObject->AddComponent<eng::UiImage>();
        picture->SetSprite({"Sprites/UI/Circle"});
        clear->_root = clearRoot;
        // A different sprite from the picture's own circle, so a test can tell whether the default
        // style replaced it.
        clear->_defaultSprite = {"Sprites/UI/Star"};

        eng::SceneObject* failObject = engine.scene().CreateObject("FailScreen", canvasObject);
        fail = failObject->AddComponent<UiFailLevel>();
        fail->_root = engine.scene().CreateObject("Root", failObject);
    }
    // Frames until the screen's routine ends (at most `limit`); the screen must stay up until then.
    int FramesShown(eng::SceneObject* screen, int limit = 400) {
        int frames = 0;
        while (stepper->running() && frames < limit) {
            EXPECT_TRUE(screen->activeSelf()) << frames;
            engine.Frame();
            ++frames;
        }
        return frames;
    }

    UiClearLevel* clear = nullptr;
    UiFailLevel* fail = nullptr;
    eng::UiImage* picture = nullptr;
};

TEST_F(UiEndScreensTest, TheClearPictureFollowsThePlayersStyle) {
    struct Case {
        const char* style;
        const char* sprite;
        float scale;
        float y;
        float size;
    };
    // "Default" in either spelling swaps in the star at scale 1.25 and leaves the height alone.
    // "Fireworks" keeps the picture's own circle at scale 1 and raises it by 120, from 300 to 420.
    // The size follows the sprite: 256 for the star, 128 for the circle.
    const Case cases[] = {
        {"Default", "Sprites/UI/Star", 1.25f, 300, 256},
        {"default", "Sprites/UI/Star", 1.25f, 300, 256},
        {"Fireworks", "Sprites/UI/Circle", 1.0f, 420, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        // Undoes the previous case. Scale 3 is a value no case expects, so Initialize has to write
        // the scale itself, and the height must start at 300 again or the raise would add up from
        // case to case.
        picture->SetSprite({"Sprites/UI/Circle"});
        picture->transform()->SetLocalScale({3, 3, 3});
        picture->GetComponent<eng::RectTransform>()->SetAnchoredPosition({0, 300});
        picture->GetComponent<eng::RectTransform>()->ApplyLayout();
        Data::user.levelComplete = c.style;
        clear->_root->SetActive(true);
        clear->Initialize();
        EXPECT_FALSE(clear->_root->activeSelf());
        // Initialize leaves the screen hidden; it is shown again so that the layout pass below
        // covers the picture.
        clear->_root->SetActive(true);
        events->LayoutCanvases();  // the raised picture stays raised through a layout pass
        EXPECT_EQ(picture->sprite.path, c.sprite);
        EXPECT_EQ(picture->transform()->localScale(), (eng::Vector3{c.scale, c.scale, c.scale}));
        EXPECT_FLOAT_EQ(picture->transform()->localPosition().y, c.y);
        EXPECT_EQ(picture->GetComponent<eng::RectTransform>()->size(), (eng::Vector2{c.size, c.size}));
    }
}

TEST_F(UiEndScreensTest, TheClearTextSpeaksTheDeviceLanguage) {
    eng::Text* text = engine.scene().CreateObject("Text", clear->_root.get())->AddComponent<eng::Text>();
    const std::pair<const char*, const char*> cases[] = {
        {"ja-JP", "レベルクリア！"}, {"zh-CN", "过关啦！"}, {"zh-TW", "Level Clear!"}, {"en-US", "Level Clear!"}};
    for (auto [tag, shown] : cases) {
        SCOPED_TRACE(tag);
        platform->info().SetDeviceLanguage(tag);
        // Initialize overwrites the text with its translation, so the English original is put back
        // for each language. Without this the zh-TW case would start from the Chinese text of the
        // case before it.
        text->SetText("Level Clear!");
        clear->Initialize();
        EXPECT_EQ(text->text, shown);
    }
}

TEST_F(UiEndScreensTest, TheClearScreenStaysTwoAndAHalfSecondsWithSoundOnOrOff) {
    clear->Initialize();
    // The same range holds for both settings, so the length of the screen must not depend on a
    // sound being played.
    for (bool sound : {true, false}) {
        SCOPED_TRACE(sound ? "sound on" : "sound off");
        Data::user.sound = sound;
        stepper->start = [this] { return clear->CoClearLevel(); };
        engine.Frame();
        int frames = FramesShown(clear->_root.get());
        EXPECT_GE(frames, 149);  // 2.5 s at 60 frames a second
        EXPECT_LE(frames, 151);
        EXPECT_FALSE(clear->_root->activeSelf());
    }
}

TEST_F(UiEndScreensTest, ThePopOvershootsThenSettlesOnTheSetUpSize) {
    const float d = 0.45f;
    struct Case {
        // The peak is at two thirds of the duration: 0.30 s of 0.45 s gives 1.2, and 0.45 s gives
        // 1. Times outside the range hold the end values: 0 before the start, 1 after the end.
        float t;
        float scale;
    } cases[] = {{0, 0}, {d * 2 / 3, 1.2f}, {d, 1}, {5, 1}, {-1, 0}};
    for (const Case& c : cases) EXPECT_NEAR(UiClearFeedback::PopScale(c.t, d), c.scale, 1e-4f) << c.t;
    EXPECT_FLOAT_EQ(UiClearFeedback::PopScale(0.1f, 0), 1.0f);  // no pop: the set-up size at once
}

// The feedback moves the picture and confetti while the screen is up; the screen's own sequence and
// its 2.5 s stay as they are, and the next show starts from the set-up size again.
TEST_F(UiEndScreensTest, TheClearFeedbackAnimatesWithinTheScreensTimeAndLeavesTheSetUpAsItWas) {
    auto* feedback = clear->_root->AddComponent<UiClearFeedback>();
    feedback->_picture = picture->transform();
    eng::SceneObject* pieceObject = engine.scene().CreateObject("Piece", clear->_root.get());
    auto* piece = pieceObject->AddComponent<eng::RectTransform>();
    piece->SetAnchoredPosition({0, 300});
    pieceObject->AddComponent<eng::UiImage>();
    feedback->_confetti = {piece};
    Data::user.levelComplete = "Default";
    clear->Initialize();
    // Read after Initialize, because the Default style sets the scale to 1.25 there; this is the
    // size that each show must return to.
    const eng::Vector3 setUp = picture->transform()->localScale();
    ASSERT_FLOAT_EQ(setUp.x, 1.25f);

    // The second round shows that the first one restored everything: a leftover scale or offset
    // would shift its start or its peak.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        stepper->start = [this] { return clear->CoClearLevel(); };
        engine.Frame();
        EXPECT_LT(picture->transform()->localScale().x, 0.5f * setUp.x);  // popping in from nothing
        int frames = 0;
        float largest = 0;
        while (stepper->running() && frames < 400) {
            engine.Frame();
            ++frames;
            largest = std::max(largest, picture->transform()->localScale().x);
            // Half a second in, the piece must be more than 100 units from its start at (0, 300);
            // by the end of the routine it must be back there exactly.
            if (frames == 30) {
                EXPECT_GT((piece->anchoredPosition - eng::Vector2{0, 300}).Magnitude(), 100.0f);  // flown off
            }
        }
        EXPECT_GE(frames, 149);
        EXPECT_LE(frames, 151);
        // 1.2 x 1.25 = 1.5. The tolerance is there because the scale is sampled once a frame and
        // the true peak may lie between two samples.
        EXPECT_NEAR(largest, 1.2f * setUp.x, 0.02f);
        EXPECT_FALSE(clear->_root->activeSelf());
        EXPECT_EQ(picture->transform()->localScale(), setUp);
        EXPECT_EQ(picture->transform()->localRotation(), eng::Quaternion{});
        EXPECT_EQ(piece->anchoredPosition, (eng::Vector2{0, 300}));
    }
}

TEST_F(UiEndScreensTest, TheFailScreenStaysThreeSecondsAndTheNextLevelStartHidesBoth) {
    fail->Initialize();
    stepper->start = [this] { return fail->CoFailLevel(); };
    engine.Frame();
    int frames = FramesShown(fail->_root.get());
    // 3 s at 60 frames a second is 180 frames, with one frame of leeway on either side.
    EXPECT_GE(frames, 179);
    EXPECT_LE(frames, 181);
    EXPECT_FALSE(fail->_root->activeSelf());

    // A level left half-way through a screen: the next level start hides it.
    stepper->start = [this] { return clear->CoClearLevel(); };
    engine.Frame();
    ASSERT_TRUE(clear->_root->activeSelf());
    // Destroys the routine half-way, so the code that would have hidden the screen at its end no
    // longer runs and StartLevel has to do it.
    stepper->driver.reset();
    // The fail screen is simply switched on, without a routine, to give its StartLevel something
    // to hide.
    fail->_root->SetActive(true);
    clear->StartLevel();
    fail->StartLevel();
    EXPECT_FALSE(clear->_root->activeSelf());
    EXPECT_FALSE(fail->_root->activeSelf());
}

}  // namespace
