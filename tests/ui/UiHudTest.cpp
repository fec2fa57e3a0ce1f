// The header bar and the level's HUD as a level start sets them up: the header style and balloon
// mode, the title in the device language (drawn with the CJK font) while the HUD's "Level {0}"
// stays as it is, the HUD's level number and tint, and the HUD buttons' one-frame flags under real
// pointer events.
#include <cmath>

#include <gtest/gtest.h>

#include "UiGameTestSupport.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/render/Font.h"
#include "engine/ui/UiImage.h"
#include "frame/ResourcesUtil.h"
#include "level/Level.h"
#include "level/LevelGimmickHooks.h"
#include "ui/LevelUi.h"
#include "ui/UiButton.h"
#include "ui/UiHeader.h"
#include "ui/UiManager.h"

namespace {

// Sets up a header bar, a UI manager and a level, then checks what a level start does to the
// header and to the HUD made from the real template. The user's settings and the device language
// go in first; SetHeader and the HUD's StartLevel then apply them. The level object lives through
// a whole test while cases make and destroy their own HUD, so a case has to clean up before the
// next one starts. The last test leaves the header alone and reads the button flags from inside a
// frame.
class UiHudTest : public ui_game_test::GameUiFixture {
protected:
    UiHudTest() {
        eng::SceneObject* headerObject = engine.scene().CreateObject("Header", canvasObject);
        header = headerObject->AddComponent<UiHeader>();
        header->root = headerObject->AddComponent<eng::RectTransform>();
        // The height differs from the 180 the first test expects, so that value has to come from
        // SetHeader.
        header->root->SetSize({1080, 100});
        eng::SceneObject* textObject = engine.scene().CreateObject("Text", headerObject);
        textObject->AddComponent<eng::RectTransform>();
        header->text = textObject->AddComponent<eng::Text>();
        // A marker text: if it is still there after SetHeader, the header text was not touched.
        header->text->SetText("old");

        manager = engine.scene().CreateObject("UiManager")->AddComponent<UiManager>();
        manager->header = header;
        eng::SceneObject* hudRoot = engine.scene().CreateObject("LevelUiRoot", canvasObject);
        // The root fills the canvas, so the HUD's anchors refer to the edges of the screen.
        hudRoot->AddComponent<eng::RectTransform>()->StretchToParent();
        manager->levelUiRoot = hudRoot->transform();

        level = engine.scene().CreateObject("Level")->AddComponent<Level>();
        Data::level = level;
    }
    // The real HUD template under the manager's root, as a level start makes it.
    LevelUi* MakeHud() {
        LevelUi* hud =
            ResourcesUtil::Instantiate<LevelUi>(engine, "LevelUi/LevelUi", manager->levelUiRoot->sceneObject());
        // A fatal ASSERT cannot be used in a function that returns a value, so a failed load is
        // recorded here and null is returned; callers stop on it with ASSERT_NE.
        EXPECT_NE(hud, nullptr);
        if (hud) level->ui = hud;
        return hud;
    }
    // The balloon is made under the level object, so it outlives the HUD and the caller has to
    // destroy it.
    eng::SceneObject* AddBalloon() {
        eng::SceneObject* b = engine.scene().CreateObject("Balloon", level->sceneObject());
        b->AddComponent<LevelBalloon>();
        return b;
    }

    UiHeader* header = nullptr;
    UiManager* manager = nullptr;
    Level* level = nullptr;
};

TEST_F(UiHudTest, TheHeaderStyleAndBalloonModeDecideWhatShows) {
    struct Case {
        const char* style;
        bool balloonInLevel;
        bool balloonMode;
        bool headerShown;
        const char* text;
        float buttonY;  // NAN: left where the template puts it
    };
    // "None" hides the bar and leaves the old text. "Balloon" hides the bar only when balloon mode
    // is on, but the text is set even then, and the buttons move to the top of the screen.
    const Case cases[] = {
        {"Default", false, false, true, "Level 3", NAN},
        {"None", false, false, false, "old", NAN},
        {"None", true, false, false, "old", NAN},
        {"Balloon", true, false, true, "Level 3", NAN},  // a balloon, but balloon mode is off
        {"Balloon", true, true, false, "Level 3", -128.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.style) + (c.balloonMode ? " balloon mode" : ""));
        Data::user.header = c.style;
        header->text->SetText("old");
        header->sceneObject()->SetActive(true);
        eng::SceneObject* balloon = c.balloonInLevel ? AddBalloon() : nullptr;
        if (balloon) balloon->SetActive(!c.balloonMode);  // the opposite of what SetHeader must leave
        level->balloonEnabled = c.balloonMode;
        LevelUi* hud = MakeHud();
        ASSERT_NE(hud, nullptr);
        // The template's button positions are taken before SetHeader runs, as they are what the
        // later checks compare with.
        const float retryY = hud->retryButton->_root->localPosition().y;
        const float templateX[2] = {
            hud->retryButton->_root->sceneObject()->GetComponent<eng::RectTransform>()->anchoredPosition.x,
            hud->settingButton->_root->sceneObject()->GetComponent<eng::RectTransform>()->anchoredPosition.x};

        manager->SetHeader("Level 3");
        EXPECT_EQ(header->sceneObject()->activeSelf(), c.headerShown);
        EXPECT_EQ(header->text->text, c.text);
        EXPECT_FLOAT_EQ(header->root->size().y, 180.0f);
        if (balloon) {
            // The balloon ends up active exactly when balloon mode is on. It was given the
            // opposite state above, so leaving it alone would fail.
            EXPECT_EQ(balloon->activeSelf(), c.balloonMode);
        }
        // NAN compares unequal to everything, itself included, so the "not moved" case needs isnan
        // and not ==.
        if (std::isnan(c.buttonY)) {
            EXPECT_FLOAT_EQ(hud->retryButton->_root->localPosition().y, retryY);
        } else {
            // The offset is from the top edge of the screen: both buttons stay at the top, their
            // centres c.buttonY below it, and keep their place across.
            eng::RectTransform* canvasRect = canvasObject->GetComponent<eng::RectTransform>();
            // Lays out the children first; the world corners read below would otherwise still
            // reflect the buttons' old places.
            canvasRect->ApplyChildLayouts();
            eng::Vector3 screen[4];
            canvasRect->GetWorldCorners(screen);
            eng::Transform* buttons[2] = {hud->retryButton->_root.get(), hud->settingButton->_root.get()};
            for (int b = 0; b < 2; ++b) {
                SCOPED_TRACE(b == 0 ? "retry" : "settings");
                auto* rt = buttons[b]->sceneObject()->GetComponent<eng::RectTransform>();
                EXPECT_FLOAT_EQ(rt->anchoredPosition.y, c.buttonY);
                eng::Vector3 corners[4];
                rt->GetWorldCorners(corners);
                // Corners 0 and 1 are the bottom and top of the left side, so their mean is the
                // button's centre height. With the offset of -128 on a canvas 1920 high, the
                // centre is 1792 above the bottom edge.
                EXPECT_NEAR((corners[0].y + corners[1].y) / 2.0f, screen[1].y + c.buttonY, 0.01f);
                EXPECT_FLOAT_EQ(rt->anchoredPosition.x, templateX[b]);
            }
        }
        // The level stays for the next case, so a balloon left under it would turn up in a case
        // that expects none. The frame runs before the next HUD is made.
        engine.scene().Destroy(hud->sceneObject());
        if (balloon) engine.scene().Destroy(balloon);
        engine.Frame();
    }
}

TEST_F(UiHudTest, StartLevelShowsTheLevelNumberAndGreysTheButtonsOnTheSecondSky) {
    for (const char* sky : {"Sky_01", "Sky_02"}) {
        SCOPED_TRACE(sky);
        Data::user.level = 12;
        Data::user.skybox = sky;
        LevelUi* hud = MakeHud();
        ASSERT_NE(hud, nullptr);
        auto* retryImage = hud->retryButton->sceneObject()->GetComponentInChildren<eng::UiImage>();
        auto* settingImage = hud->settingButton->sceneObject()->GetComponentInChildren<eng::UiImage>();
        ASSERT_TRUE(retryImage && settingImage);
        // Read before StartLevel, which may tint the image. The retry button's colour also serves
        // as the expected value for the settings button, so the template must give both images the
        // same colour.
        const eng::Color templateColour = retryImage->color;
        hud->StartLevel();
        EXPECT_EQ(hud->levelNumber->text->text, "Level 12");
        const eng::Color grey{0.5f, 0.5f, 0.5f, 1.0f};
        EXPECT_EQ(retryImage->color, std::string(sky) == "Sky_02" ? grey : templateColour);
        EXPECT_EQ(settingImage->color, std::string(sky) == "Sky_02" ? grey : templateColour);
        engine.scene().Destroy(hud->sceneObject());
        engine.Frame();
    }
}

TEST_F(UiHudTest, TheTitleSpeaksTheDeviceLanguageAndTheLevelNumberDoesNot) {
    struct Case {
        const char* tag;
        const char* title;
        const char* shown;
    };
    // Simplified Chinese and Japanese are translated; zh-TW keeps the English title and does not
    // borrow the zh-CN one. A title that the table lacks is shown as it is, even on a Japanese
    // device.
    const Case cases[] = {
        {"ja-JP", "Mind the jaw!", "パクッと閉じるあごに注意！"},
        {"zh-CN", "Mind the jaw!", "小心会咬人的大嘴！"},
        {"zh-TW", "Mind the jaw!", "Mind the jaw!"},
        {"en-US", "Mind the jaw!", "Mind the jaw!"},
        {"ja-JP", "A title the table lacks", "A title the table lacks"},
    };
    Data::user.header = "Default";
    Data::user.level = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.title);
        platform->info().SetDeviceLanguage(c.tag);
        LevelUi* hud = MakeHud();
        ASSERT_NE(hud, nullptr);
        manager->SetHeader(c.title);
        hud->StartLevel();
        EXPECT_EQ(header->text->text, c.shown);
        // The same "Level 5" is expected for all the tags, while the title above changes with the
        // language.
        EXPECT_EQ(hud->levelNumber->text->text, "Level 5");
        const eng::Font* font = header->text->LoadedFont().get();
        ASSERT_NE(font, nullptr);
        // A case counts as CJK when the shown text differs from the title given. For() returns the
        // font that draws a text, so for those cases it must be another font object than the
        // loaded one, and for English the very same one; hence the comparison of addresses.
        const bool cjk = std::string(c.shown) != c.title;
        EXPECT_EQ(&font->For(header->text->text) != font, cjk) << "the CJK title is not drawn with the fallback font";
        engine.scene().Destroy(hud->sceneObject());
        engine.Frame();
    }
}

// The HUD's own buttons under pointer events through the event system: a tap, a press released
// elsewhere, and a button switched off while held. The flags are read during the frame's updates,
// where the level polls them; they are gone once the frame is over.
TEST_F(UiHudTest, HudButtonsReportOneFrameFlagsFromRealPointerEvents) {
    LevelUi* hud = MakeHud();
    ASSERT_NE(hud, nullptr);
    engine.Frame();
    for (UiButton* button : {static_cast<UiButton*>(hud->retryButton.get()), static_cast<UiButton*>(hud->settingButton.get())}) {
        SCOPED_TRACE(button->sceneObject()->name());
        // Groups the four flags so that one comparison covers them all, which also catches a flag
        // that is set when it should not be. The order is clicked, down, up, held.
        struct Seen {
            bool clicked, down, up, held;
            bool operator==(const Seen&) const = default;
        } seen{};
        // The snapshot is taken inside the frame's updates, since the one-frame flags are cleared
        // by the time engine.Frame() returns. The lambda holds references to this iteration's
        // locals, so it must be removed before the iteration ends.
        stepper->beforeStep = [&] { seen = {button->justClicked, button->justPointerDown, button->justPointerUp, button->pointerDown}; };
        auto frame = [&] {
            engine.Frame();
            return seen;
        };
        const eng::Vector2 on = CentreOf(button->sceneObject());

        Tap(button->sceneObject());
        // Press and release fall in the same frame: click, down and up are all reported, and held
        // is already false.
        EXPECT_EQ(frame(), (Seen{true, true, true, false})) << "a tap";
        EXPECT_EQ(frame(), (Seen{false, false, false, false})) << "the frame after";
        EXPECT_FALSE(button->justClicked || button->justPointerDown || button->justPointerUp);

        input->PushPointerDown(on);
        // A press alone gives no click; the down flag lasts one frame, while held stays on in the
        // next.
        EXPECT_EQ(frame(), (Seen{false, true, false, true})) << "a press";
        EXPECT_EQ(frame(), (Seen{false, false, false, true})) << "held";
        // The finger leaves the button before it is lifted, so the button reports the release and
        // drops held, but there is no click.
        input->PushPointerMove({5, 5});
        input->PushPointerUp({5, 5});
        EXPECT_EQ(frame(), (Seen{false, false, true, false})) << "released far from the button";

        input->PushPointerDown(on);
        // The frame is run just to let the press arrive; the check below makes sure that the
        // button is really held before it is switched off.
        frame();
        ASSERT_TRUE(button->pointerDown);
        button->SetActive(false);
        // Held must drop at once, without another frame, or the button would come back later still
        // looking pressed.
        EXPECT_FALSE(button->pointerDown);
        // The release is over the same spot as the press, so it would be a click if the button
        // were still active.
        input->PushPointerUp(on);
        EXPECT_FALSE(frame().clicked) << "a disabled button takes no click";
        button->SetActive(true);
        // Drops the lambda while `seen` and `button` still exist; the frame that follows would
        // otherwise be safe, but one in the next iteration could read locals that are gone.
        stepper->beforeStep = nullptr;
        engine.Frame();
    }
}

}  // namespace
