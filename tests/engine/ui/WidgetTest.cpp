// Button, toggle and text input driven through real pointer events and typed text.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace ui_test {
namespace {

// Adds nothing to UiFixture; it gives the widget tests their own suite name and serves as the base
// that InputFieldTest extends.
class WidgetTest : public UiFixture {};

TEST_F(WidgetTest, ButtonClicksOnlyWhenInteractableAndTintsWhilePressed) {
    eng::SceneObject* o = MakeRect("Button", {0, 0}, {200, 100});
    auto* button = o->AddComponent<eng::Button>();
    auto* image = o->GetComponent<eng::UiImage>();
    EXPECT_EQ(button->targetGraphic.get(), image) << "the graphic on its own object is the default target";
    int clicks = 0;
    auto c = button->onClick.Connect([&] { ++clicks; });

    // Press and release go in separate frames so that the pressed state and its tint can be
    // checked in between; a tap handled within one frame would hide both.
    input->PushPointerDown(At(0, 0));
    engine.Frame();
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(image->drawColor(), button->pressedColor);
    input->PushPointerUp(At(0, 0));
    engine.Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->drawColor(), eng::Color::white());

    // The tap must leave the count at 1, and the graphic takes disabledColor instead of going back
    // to white.
    button->SetInteractable(false);
    input->InjectTap(At(0, 0));
    engine.Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->drawColor(), button->disabledColor);
}

TEST_F(WidgetTest, ToggleFlipsOnClickAndShowsItsCheckMark) {
    eng::SceneObject* o = MakeRect("Toggle", {0, 0}, {100, 100});
    eng::SceneObject* check = MakeRect("Check", {0, 0}, {60, 60}, o);
    // The check mark sits at the same position as the toggle, so a tap at 0, 0 hits both; with
    // raycastTarget off the mark does not take the tap from the toggle.
    check->GetComponent<eng::UiImage>()->raycastTarget = false;
    auto* toggle = o->AddComponent<eng::Toggle>();
    toggle->graphic = check->GetComponent<eng::UiImage>();
    std::vector<bool> seen;
    auto c = toggle->onValueChanged.Connect([&](bool v) { seen.push_back(v); });

    // The test sets no starting state and expects false after this first tap, so it relies on a
    // new toggle being on.
    input->InjectTap(At(0, 0));
    engine.Frame();
    EXPECT_FALSE(toggle->isOn);
    EXPECT_FALSE(check->GetComponent<eng::UiImage>()->enabled());
    input->InjectTap(At(0, 0));
    engine.Frame();
    EXPECT_TRUE(toggle->isOn);
    EXPECT_TRUE(check->GetComponent<eng::UiImage>()->enabled());
    // The toggle is on here, so this is a real change; seen still holds just the two taps because
    // the second argument suppresses onValueChanged.
    toggle->SetIsOn(false, false);  // a silent set, as when a window opens with the saved value
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

class InputFieldTest : public WidgetTest {
protected:
    // The label is a child of the field and has to be assigned to textComponent, which is where
    // the field shows its text. The limit of 5 applies to each test built on this fixture.
    InputFieldTest() {
        field = MakeRect("Field", {0, 0}, {600, 100})->AddComponent<eng::InputField>();
        label = MakeRect("Label", {0, 0}, {600, 100}, field->sceneObject(), false)->AddComponent<eng::Text>();
        field->textComponent = label;
        field->characterLimit = 5;
    }
    eng::InputField* field;
    eng::Text* label;
};

TEST_F(InputFieldTest, TypesIntoTheFocusedFieldWithinTheLimit) {
    input->PushText("ignored");  // not focused yet
    engine.Frame();
    EXPECT_EQ(field->text, "");

    input->InjectTap(At(0, 0));
    engine.Frame();
    ASSERT_TRUE(field->isFocused());
    // The accented letter takes two bytes, so the five characters kept are six bytes long; a limit
    // counted in bytes would stop one letter earlier.
    input->PushText("h\xC3\xA9llo world");  // "héllo world": 5 characters fit, cut on a character
    engine.Frame();
    EXPECT_EQ(field->text, "h\xC3\xA9llo");
    EXPECT_EQ(label->text, field->text);
    input->PushKeyDown(eng::KeyCode::Backspace);
    engine.Frame();
    input->PushKeyUp(eng::KeyCode::Backspace);
    // Three key downs are pushed in this test but only two characters go: these two have no
    // release between them and count as one press.
    input->PushKeyDown(eng::KeyCode::Backspace);
    input->PushKeyDown(eng::KeyCode::Backspace);
    engine.Frame();
    input->PushKeyUp(eng::KeyCode::Backspace);
    engine.Frame();
    EXPECT_EQ(field->text, "h\xC3\xA9l");
}

TEST_F(InputFieldTest, ReturnOrAPressElsewhereEndsTheEdit) {
    std::vector<std::string> ended;
    auto c = field->onEndEdit.Connect([&](const std::string& s) { ended.push_back(s); });
    // Focus is given without a tap, and the text and Return arrive in the same frame; the callback
    // must still get "ab", so typed text is applied before the edit ends.
    field->ActivateInputField();
    input->PushText("ab");
    input->PushKeyDown(eng::KeyCode::Return);
    engine.Frame();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"ab"}));

    input->PushKeyUp(eng::KeyCode::Return);
    input->InjectTap(At(0, 0));
    engine.Frame();
    ASSERT_TRUE(field->isFocused());
    // The field is 100 high, so a point 500 away lies outside it. The edit ends a second time
    // although nothing new was typed.
    input->InjectTap(At(0, 500));  // empty canvas
    engine.Frame();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended.size(), 2u);
}

}  // namespace
}  // namespace ui_test
