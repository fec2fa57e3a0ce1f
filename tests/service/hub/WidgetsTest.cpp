// The small widgets: the reward button's states and presses, the FPS view's averages, the finger
// hint's glide and the debug menu's texts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "../hub/HubWorld.h"
#include "engine/content/Prefab.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "service/Instruction.h"
#include "service/LevelComplete.h"
#include "service/RewardButton.h"
#include "service/hub/DebugMenuBase.h"
#include "service/hub/FpsView.h"

namespace {

using Zelto::HyperCasual::RewardButton;

// A reward button with its three images in a scene of its own. The engine owns the objects and the
// pointers only refer to them. The start callback captures this, so a rig must not be copied or
// moved.
struct ButtonRig {
    eng::Engine engine{eng::EngineOptions{}};
    RewardButton* button = nullptr;
    eng::UiImage* base = nullptr;
    eng::UiImage* movie = nullptr;
    eng::UiImage* spinner = nullptr;
    int downs = 0;

    ButtonRig() {
        eng::SceneObject* o = engine.scene().CreateObject("Reward");
        base = o->AddComponent<eng::UiImage>();
        // A colour that is neither white nor the tint, so that the test can tell the remembered
        // colour from a default one when it comes back.
        base->color = {0.2f, 0.8f, 0.3f, 1};
        movie = engine.scene().CreateObject("Movie", o)->AddComponent<eng::UiImage>();
        movie->color = {1, 1, 1, 1};
        spinner = engine.scene().CreateObject("Loading", o)->AddComponent<eng::UiImage>();
        button = o->AddComponent<RewardButton>();
        button->baseImage = base;
        button->movieIcon = movie;
        button->loadingIcon = spinner;
        // Comes last, once the images and their colours are in place for the button to use.
        button->ManualStart([this] { ++downs; }, false, "", nullptr);
    }
    // Calls the handler directly, without any hit test, so what is checked is the button's own
    // refusal of a press.
    void Press() {
        eng::PointerEventData e;
        button->OnPointerDown(e);
    }
};

TEST(RewardButton, IgnoresPressesWhileLoadingOrPressedAndTintsMeanwhile) {
    ButtonRig rig;
    const eng::Color tint = rig.button->inactiveColorTint;
    // The spinner shows while the button is neither ready nor pressed. The tint is on whenever it
    // is not ready or is pressed. A press counts in the one state that is ready and not pressed.
    // The four rows cover each combination.
    struct Step {
        bool ready, pressed;
        bool spinnerShown, tinted;
        // A running total over the steps, not the count of this step: the last two rows stay at 1
        // because their presses are ignored.
        int downsAfterPress;
    } steps[] = {
        {false, false, true, true, 0},  // still loading: a press does nothing
        {true, false, false, false, 1},  // ready: the press goes through
        {true, true, false, true, 1},   // pressed (set by the owner): ignored, no spinner
        {false, true, false, true, 1},
    };
    for (const Step& s : steps) {
        rig.button->SetPressed(s.pressed);
        rig.button->ManualUpdate(s.ready, 0.25f);
        EXPECT_EQ(rig.spinner->sceneObject()->activeSelf(), s.spinnerShown) << s.ready << s.pressed;
        EXPECT_EQ(rig.base->color == tint, s.tinted) << s.ready << s.pressed;
        EXPECT_EQ(rig.movie->color == tint, s.tinted) << s.ready << s.pressed;
        rig.Press();
        EXPECT_EQ(rig.downs, s.downsAfterPress) << s.ready << s.pressed;
    }
    // Reset has to clear the pressed state left by the last step; otherwise the images would stay
    // tinted even with ready set.
    rig.button->Reset();
    rig.button->ManualUpdate(true, 0.1f);
    EXPECT_EQ(rig.base->color, (eng::Color{0.2f, 0.8f, 0.3f, 1})) << "the remembered colour did not come back";
    // The button is ready and not pressed at this point, so being inactive is the one reason left
    // to refuse the press.
    rig.button->sceneObject()->SetActive(false);
    rig.Press();
    EXPECT_EQ(rig.downs, 1) << "a press on an inactive button went through";
}

TEST(RewardButton, TheSpinnerTurnsOnceASecond) {
    ButtonRig rig;
    // 15 frames of 1/60 s make a quarter of a second, hence a quarter turn of 90 degrees. The
    // absolute value leaves the sign of the turn open.
    for (int i = 0; i < 15; ++i) rig.button->ManualUpdate(false, 1.0f / 60.0f);
    EXPECT_NEAR(std::fabs(rig.spinner->transform()->localEulerAngles().z), 90.0f, 0.5f);
}

TEST(FpsView, SteadyFramesAndAHitch) {
    eng::Engine engine{eng::EngineOptions{}};
    auto* view = engine.scene().CreateObject("Fps")->AddComponent<Zelto::FpsView>();
    // Ten seconds of even frames, enough for both averages to settle at 60 whatever they started
    // from.
    for (int i = 0; i < 600; ++i) view->Step(1.0f / 60.0f);
    EXPECT_NEAR(view->AverageFps(), 60.0f, 0.05f);
    EXPECT_NEAR(view->SpikeFps(), 60.0f, 0.05f);
    // Each of the two lines is 10 characters with its line break, so 20 covers both. Whatever
    // Format adds after them is not checked.
    EXPECT_EQ(view->Format().substr(0, 20), "AVG: 60.0\nSPK: 60.0\n");
    // One frame of 0.2 s is 5 fps. The spike figure has to fall more than twice as far as the
    // average, and still show it five normal frames later, or a hitch would be hard to tell from a
    // slightly slower run.
    view->Step(0.2f);
    for (int i = 0; i < 5; ++i) view->Step(1.0f / 60.0f);
    const float avgDrop = 60.0f - view->AverageFps();
    const float spikeDrop = 60.0f - view->SpikeFps();
    EXPECT_GT(avgDrop, 5.0f);
    EXPECT_GT(spikeDrop, 2.0f * avgDrop) << "AVG " << view->AverageFps() << " SPK " << view->SpikeFps();
}

TEST(Instruction, GlidesWithAnEaseOutAndFades) {
    eng::Engine engine{eng::EngineOptions{}};
    eng::SceneObject* o = engine.scene().CreateObject("Instruction");
    auto* hint = o->AddComponent<Zelto::HyperCasual::Instruction>();
    eng::SceneObject* root = engine.scene().CreateObject("Root", o);
    eng::SceneObject* finger = engine.scene().CreateObject("Finger", root);
    auto* rt = finger->AddComponent<eng::RectTransform>();
    hint->root = root;
    hint->fingerImage = finger->AddComponent<eng::UiImage>();
    hint->start = {0, 0};
    hint->end = {100, 0};
    hint->moveDuration = 2.0f;
    hint->Hide();
    EXPECT_FALSE(hint->Visible());
    // Show puts the finger back at the start, fully opaque.
    hint->Show();
    EXPECT_EQ(rt->anchoredPosition.x, 0.0f);
    EXPECT_EQ(hint->fingerImage->color.a, 1.0f);
    hint->ManualUpdate(1.0f);  // half way in time: 1 - 0.5^2 of the way
    EXPECT_NEAR(rt->anchoredPosition.x, 75.0f, 1e-3);
    // The opacity is what is left of the eased way: 1 - 0.75 = 0.25.
    EXPECT_NEAR(hint->fingerImage->color.a, 0.25f, 1e-3);
    // 2.5 s have passed in a glide of 2 s. The extra 0.5 s carries over instead of being dropped,
    // so the finger is at a quarter of the time and at 100 x (1 - 0.75^2) = 43.75.
    hint->ManualUpdate(1.5f);  // over again: a quarter into the next glide
    EXPECT_NEAR(rt->anchoredPosition.x, 100.0f * (1 - 0.75f * 0.75f), 1e-3);
}

TEST(DebugMenu, TextsAndInputs) {
    hubtest::HubWorld w;
    w.Start({Zelto::HyperCasual::AbTestEntry{0, "levelList", {"a"}}});
    // Six slots are listed even when only slot 0 has a group; the others show their number and
    // nothing more.
    EXPECT_EQ(Zelto::DebugMenuBase::TestGroupLines(*w.hub), "0: levelList_a\n1: \n2: \n3: \n4: \n5: \n");
    // The default 1080x2400 screen at 400 dpi, scaled by 0.625.
    EXPECT_EQ(Zelto::DebugMenuBase::ResolutionLine(*w.hub), "675 x 1500 dpi=250");
    EXPECT_EQ(Zelto::DebugMenuBase::ParseEcpm("2.5"), 2.5);
    EXPECT_EQ(Zelto::DebugMenuBase::ParseEcpm(""), 0.0);
    EXPECT_EQ(Zelto::DebugMenuBase::ParseEcpm("abc"), 0.0);
}

// The whole text must be a number, give or take spaces around it; anything else counts as 0.
TEST(DebugMenu, EcpmTextParsesWholeOrCountsAsZero) {
    // A parser that stops at the first bad character would read "1x" as 1 and "1,5" as 1, and the
    // C library's would also accept "nan" and "inf". These have to give 0, while a sign and an
    // exponent are allowed.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1", 1.0},       {" 2.5 ", 2.5},  {"  0.75", 0.75}, {"3  ", 3.0},  {"-1.5", -1.5},
        {"1e2", 100.0},   {"1x", 0.0},     {"2.5 x", 0.0},   {"1 2", 0.0},  {"x1", 0.0},
        {"   ", 0.0},     {"1,5", 0.0},    {"nan", 0.0},     {"inf", 0.0},  {".", 0.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Zelto::DebugMenuBase::ParseEcpm(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace

namespace {

// Each screen template of the service layer loads with its component on the root and every
// reference of that component filled.
TEST(ServiceTemplates, LoadWithTheirComponents) {
    eng::Engine engine{eng::EngineOptions{}};
    // The content loader has to be added to the engine before a template can be loaded.
    auto& res = engine.AddSystem<eng::Resources>(engine);
    struct Case {
        const char* path;
        std::function<bool(const eng::SceneObject&)> check;
    } cases[] = {
        {"Zelto/Prefabs/RewardButton", [](const eng::SceneObject& o) {
             auto* b = o.GetComponent<Zelto::HyperCasual::RewardButton>();
             return b && b->baseImage && b->movieIcon && b->loadingIcon && b->text;
         }},
        {"Zelto/Prefabs/Instruction", [](const eng::SceneObject& o) {
             auto* i = o.GetComponent<Zelto::HyperCasual::Instruction>();
             // The duration is content too: at zero there would be no time for the finger to glide
             // in.
             return i && i->root && i->fingerImage && i->moveDuration > 0;
         }},
        {"Zelto/Prefabs/LevelComplete", [](const eng::SceneObject& o) {
             auto* l = o.GetComponent<Zelto::HyperCasual::LevelComplete>();
             return l && l->image;
         }},
        {"Zelto/Prefabs/FpsView", [](const eng::SceneObject& o) {
             auto* f = o.GetComponent<Zelto::FpsView>();
             // The template comes with its text switched off, so placing it in a scene does not
             // show the figures by itself.
             return f && f->text && !f->text->enabled() && f->background;
         }},
        {"Zelto/Prefabs/DebugMenu", [](const eng::SceneObject& o) {
             auto* m = o.GetComponent<Zelto::DebugMenuBase>();
             return m && m->visibleRoot && m->fpsToggle && m->audioAdsTestToggle && m->odeeoECPMInput &&
                    m->audiomobECPMInput && m->mediationDebuggerButton && m->closeButton && m->deleteSaveDataButton;
         }},
        {"Zelto/Prefabs/SafeDebugMenu", [](const eng::SceneObject& o) {
             auto* m = o.GetComponent<Zelto::DebugMenuBase>();
             // This menu shares its component with the full one but must not offer the deletion of
             // the save data. The component therefore has to work with that reference null.
             return m && m->visibleRoot && m->fpsToggle && m->closeButton && !m->deleteSaveDataButton;
         }},
    };
    for (const Case& c : cases) {
        auto prefab = res.Load<eng::Prefab>(c.path);
        ASSERT_TRUE(prefab) << c.path;
        // The check runs on a clone placed in the scene, so it also covers the references being
        // carried over to the copied objects.
        eng::SceneObject* clone = prefab->Instantiate(engine.scene(), nullptr);
        ASSERT_TRUE(clone) << c.path;
        EXPECT_TRUE(c.check(*clone)) << c.path;
    }
}

}  // namespace
