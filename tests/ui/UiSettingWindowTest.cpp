// The settings window from its real template: what it shows when it opens, what each row does to
// the player's saved record, the credits row folding and its text in the device language (the
// switches' labels stay English), and when the window's routine ends. Rows are tapped with real
// pointer events through the event system.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "UiGameTestSupport.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "frame/ResourcesUtil.h"
#include "ui/UiSettingWindow.h"

namespace {

class UiSettingWindowTest : public ui_game_test::GameUiFixture {
protected:
    // Creates the window and runs its routine until the pop-in has ended.
    void Open() {
        window = ResourcesUtil::Instantiate<UiSettingWindow>(engine, "LevelUi/UiSettingWindow", canvasObject);
        ASSERT_TRUE(window);
        root = window->sceneObject()->Find("Root");
        sound = root->GetComponentInChildren<UiSettingSoundButton>(true);
        vibration = root->GetComponentInChildren<UiSettingVibrationButton>(true);
        credit = root->GetComponentInChildren<UiSettingCreditButton>(true);
        ASSERT_TRUE(sound && vibration && credit);
        stepper->start = [this] { return window->CoOpen(); };
        engine.Frame();
        firstScale = root->transform()->localScale().x;
        for (int i = 0; i < 30 && root->transform()->localScale().x != 1.0f; ++i) {
            engine.Frame();
            peakScale = std::max(peakScale, root->transform()->localScale().x);
        }
        ASSERT_EQ(root->transform()->localScale().x, 1.0f);
        ASSERT_TRUE(stepper->running());
    }
    std::string Label(eng::Component* row) { return row->sceneObject()->Find("Text")->GetComponent<eng::Text>()->text; }
    std::string Icon(eng::Component* row) {
        return row->sceneObject()->Find("Icon")->GetComponent<eng::UiImage>()->sprite.path;
    }
    std::string SavedFile() {
        std::ifstream in(folder / "SaveData/UserData/user_data.txt");
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void TapAndFrame(eng::Component* row) {
        Tap(row->sceneObject());
        engine.Frame();
    }
    bool CreditsShown() const {
        return credit->sceneObject()->Find("CreditRoot")->activeSelf() &&
               !credit->sceneObject()->Find("ButtonRoot")->activeSelf();
    }
    float CreditHeight() const { return credit->GetComponent<eng::RectTransform>()->size().y; }

    UiSettingWindow* window = nullptr;
    eng::SceneObject* root = nullptr;
    UiSettingSoundButton* sound = nullptr;
    UiSettingVibrationButton* vibration = nullptr;
    UiSettingCreditButton* credit = nullptr;
    float firstScale = -1, peakScale = 0;
};

TEST_F(UiSettingWindowTest, OpeningShowsThePlayersSwitchesAndPopsIn) {
    struct Case {
        bool sound, vibration;
        const char *soundLabel, *vibrationLabel, *soundIcon, *vibrationIcon;
    };
    const Case cases[] = {
        {true, true, "Sound: On", "Vibration: On", "Sprites/UI/SoundOn", "Sprites/UI/VibrationOn"},
        {false, true, "Sound: Off", "Vibration: On", "Sprites/UI/SoundOff", "Sprites/UI/VibrationOn"},
        {true, false, "Sound: On", "Vibration: Off", "Sprites/UI/SoundOn", "Sprites/UI/VibrationOff"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.soundLabel + std::string(" / ") + c.vibrationLabel);
        Data::user.sound = c.sound;
        Data::user.vibration = c.vibration;
        Open();
        EXPECT_EQ(Label(sound), c.soundLabel);
        EXPECT_EQ(Label(vibration), c.vibrationLabel);
        EXPECT_EQ(Icon(sound), c.soundIcon);
        EXPECT_EQ(Icon(vibration), c.vibrationIcon);
        EXPECT_FALSE(CreditsShown());
        EXPECT_EQ(CreditHeight(), 100.0f);
        EXPECT_LT(firstScale, 0.5f);
        EXPECT_GT(peakScale, 1.0f);
        stepper->driver.reset();
        engine.scene().Destroy(window->sceneObject());
        engine.Frame();
    }
}

TEST_F(UiSettingWindowTest, EachSoundTapFlipsAndSavesTheSwitch) {
    Open();
    TapAndFrame(sound);
    EXPECT_FALSE(Data::user.sound);
    EXPECT_EQ(Label(sound), "Sound: Off");
    EXPECT_EQ(Icon(sound), "Sprites/UI/SoundOff");
    EXPECT_NE(SavedFile().find("\"sound\":false"), std::string::npos);

    TapAndFrame(sound);
    EXPECT_TRUE(Data::user.sound);
    EXPECT_EQ(Label(sound), "Sound: On");
    EXPECT_NE(SavedFile().find("\"sound\":true"), std::string::npos);
    EXPECT_TRUE(Data::user.vibration);
    EXPECT_TRUE(stepper->running());
}

TEST_F(UiSettingWindowTest, VibrationTapsSaveTheSwitchWithoutAServiceHub) {
    Open();
    TapAndFrame(vibration);
    EXPECT_FALSE(Data::user.vibration);
    EXPECT_EQ(Label(vibration), "Vibration: Off");
    EXPECT_NE(SavedFile().find("\"vibration\":false"), std::string::npos);
    TapAndFrame(vibration);  // turning it on asks for feedback; there is no hub to give it here
    EXPECT_TRUE(Data::user.vibration);
    EXPECT_EQ(Icon(vibration), "Sprites/UI/VibrationOn");
}

TEST_F(UiSettingWindowTest, TappingASwitchFoldsTheCredits) {
    Open();
    for (eng::Component* row : {static_cast<eng::Component*>(sound), static_cast<eng::Component*>(vibration)}) {
        TapAndFrame(credit);
        EXPECT_TRUE(CreditsShown());
        EXPECT_EQ(CreditHeight(), 300.0f);
        TapAndFrame(row);
        EXPECT_FALSE(CreditsShown());
        EXPECT_EQ(CreditHeight(), 100.0f);
    }
}

TEST_F(UiSettingWindowTest, TheCreditsSpeakTheDeviceLanguageAndTheSwitchesDoNot) {
    platform->info().SetDeviceLanguage("zh-CN");
    Open();
    eng::Text* credits = credit->sceneObject()->Find("CreditRoot")->GetComponentInChildren<eng::Text>(true);
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(credits->text.rfind("Spring Hand\n游戏与程序：Spring Hand 团队\n", 0), 0u) << credits->text;
    EXPECT_EQ(Label(sound).rfind("Sound: ", 0), 0u);
    EXPECT_EQ(Label(vibration).rfind("Vibration: ", 0), 0u);
}

TEST_F(UiSettingWindowTest, TapsDuringThePopInAreIgnored) {
    window = ResourcesUtil::Instantiate<UiSettingWindow>(engine, "LevelUi/UiSettingWindow", canvasObject);
    sound = window->sceneObject()->GetComponentInChildren<UiSettingSoundButton>(true);
    stepper->start = [this] { return window->CoOpen(); };
    engine.Frame();
    // Half-way through the pop-in the row sits somewhere else; set its click flag as a hit would.
    stepper->beforeStep = [this] { sound->justClicked = true; };
    engine.Frame();
    stepper->beforeStep = nullptr;
    EXPECT_TRUE(Data::user.sound);
}

TEST_F(UiSettingWindowTest, ClosingEndsTheRoutineOneFrameAfterTheTap) {
    Open();
    eng::SceneObject* close = window->sceneObject()->Find("Root/CloseButton");
    ASSERT_TRUE(close);
    // A switch tapped in the same frame as the close button still counts.
    stepper->beforeStep = [this] { sound->justClicked = true; };
    TapAndFrame(close->GetComponent<UiButton>());
    stepper->beforeStep = nullptr;
    EXPECT_TRUE(stepper->running());
    EXPECT_FALSE(Data::user.sound);
    int steps = stepper->steps;
    engine.Frame();
    EXPECT_FALSE(stepper->running());
    EXPECT_EQ(stepper->steps, steps + 1);
}

}  // namespace

namespace {

// Escape closes the window as the close button does, and takes the press: nothing later in the
// frame (the host's quit question) sees it.
TEST_F(UiSettingWindowTest, EscapeClosesTheWindowAndIsUsedUp) {
    struct EscapeSeen : eng::EngineSystem {
        explicit EscapeSeen(eng::InputState& input) : input(input) {}
        int Order() const override { return -1200; }  // end of frame, before the input is cleared
        void EndOfFrame() override { seen = seen || input.GetKeyDown(eng::KeyCode::Escape); }
        eng::InputState& input;
        bool seen = false;
    };
    auto& probe = engine.AddSystem<EscapeSeen>(*eng::InputState::Of(engine));
    Open();
    eng::InputState::Of(engine)->PushKeyDown(eng::KeyCode::Escape);
    engine.Frame();
    EXPECT_FALSE(probe.seen);
    EXPECT_TRUE(stepper->running());  // closes one frame later, as after a tap
    engine.Frame();
    EXPECT_FALSE(stepper->running());
}

}  // namespace
