// Images and texts: sprites and native size, wrapping with the real font, missing resources
// (an error naming the path and a visible placeholder), and authoring a screen as a prefab.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/content/Prefab.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/render/Font.h"
#include "engine/ui/Text.h"

namespace ui_test {
namespace {

// Puts single images and texts on the fixture's canvas and checks their sizes, line breaks and log
// messages; the last test builds its own engine and taps a button loaded from a prefab. Errors
// about missing resources are counted through LogCapture, which has to be created before the
// lookup that reports them. Expected text sizes come from measuring with the same font or text, so
// no glyph dimensions are written into the tests.
class GraphicTest : public UiFixture {};

TEST_F(GraphicTest, NativeSizeIsTheSpritesPixelSize) {
    auto* image = MakeRect("Image", {0, 0}, {10, 10})->GetComponent<eng::UiImage>();
    image->sprite = {"Tests/Ui/RoundedButton"};
    image->SetNativeSize();
    // The sprite's 300 x 120 pixels replace the 10 x 10 the rectangle was made with.
    EXPECT_EQ(image->rectTransform()->size(), (eng::Vector2{300, 120}));
    EXPECT_FALSE(image->spriteMissing());
}

TEST_F(GraphicTest, MissingSpriteNamesItsPathAndDrawsThePlaceholder) {
    auto* image = MakeRect("Broken", {0, 0}, {10, 10})->GetComponent<eng::UiImage>();
    image->sprite = {"Tests/Ui/NoSuchSprite"};
    // Opened before texture() is called, since that lookup is what logs the error.
    LogCapture log;
    auto tex = image->texture();
    EXPECT_TRUE(image->spriteMissing());
    EXPECT_EQ(tex, eng::Texture2D::Placeholder());
    EXPECT_TRUE(log.Contains("\"Tests/Ui/NoSuchSprite\"")) << (log.messages.empty() ? "" : log.messages[0]);
    EXPECT_TRUE(log.Contains("Canvas/Broken"));
    image->SetNativeSize();  // a placeholder has no native size to take
    EXPECT_EQ(image->rectTransform()->size(), (eng::Vector2{10, 10}));
}

TEST_F(GraphicTest, MissingFontNamesItsPathOnce) {
    auto* text = MakeRect("Label", {0, 0}, {300, 100}, nullptr, false)->AddComponent<eng::Text>();
    text->font = {"Fonts/NoSuchFont"};
    text->text = "hello";
    LogCapture log;
    EXPECT_EQ(text->LoadedFont(), nullptr);
    // Without a font there is nothing to measure, so the height is 0. This call sits between two
    // direct lookups to show that none of the three repeats the message.
    EXPECT_EQ(text->PreferredSize(1), 0.0f);
    EXPECT_EQ(text->LoadedFont(), nullptr);
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_NE(log.messages[0].find("\"Fonts/NoSuchFont\""), std::string::npos);

    // Another content root (a new run, or a repeated test) reports it again, once.
    {
        // The capture above is still open, so it hears this engine too. Two loads through its own
        // Resources add one message, taking the total from 1 to 2.
        eng::Engine other;
        auto& resources = other.AddSystem<eng::Resources>(other);
        EXPECT_EQ(eng::Font::Load(&resources, "Fonts/NoSuchFont"), nullptr);
        EXPECT_EQ(eng::Font::Load(&resources, "Fonts/NoSuchFont"), nullptr);
    }
    EXPECT_EQ(log.messages.size(), 2u);
}

TEST_F(GraphicTest, WrapsAtWordsAndSplitsOverlongWords) {
    auto font = eng::Font::Load(engine.GetSystem<eng::Resources>(), eng::Font::kDefaultPath);
    ASSERT_NE(font, nullptr);
    // The width of exactly one "Sound: Off" at size 40. Wrapping at w + 1 leaves a little slack
    // for rounding but no room for a second copy, so the line breaks at the space, which is
    // dropped; the newline starts the third line.
    const float w = font->Measure("Sound: Off", 40).x;
    auto lines = font->Wrap("Sound: Off Sound: Off\nVibration", 40, w + 1);
    EXPECT_EQ(lines, (std::vector<std::string>{"Sound: Off", "Sound: Off", "Vibration"}));
    // A single word with no space to break at has to be cut inside, and each piece must still fit
    // the width.
    for (auto& l : font->Wrap("Supercalifragilistic", 40, w))
        EXPECT_LE(font->Measure(l, 40).x, w) << l;
    EXPECT_EQ(font->Wrap("one two", 40, 0), (std::vector<std::string>{"one two"})) << "no width: no wrapping";
}

TEST_F(GraphicTest, PreferredHeightGrowsWithWrappedLines) {
    auto* text = MakeRect("Label", {0, 0}, {2000, 100}, nullptr, false)->AddComponent<eng::Text>();
    text->text = "Thanks to everyone who played the game";
    // At 2000 units wide the sentence stays on one line, which makes this the height of a single
    // line.
    float one = text->PreferredSize(1);
    text->rectTransform()->SetSize({250, 100});
    // More than 2.5 times one line means that two lines would not be enough at 250 units.
    EXPECT_GT(text->PreferredSize(1), 2.5f * one);
    text->wrap = false;
    // The rectangle is still 250 wide, but with wrapping off the width no longer matters and the
    // height is that of one line again.
    EXPECT_FLOAT_EQ(text->PreferredSize(1), one);
}

TEST(UiPrefab, ScreenAuthoredAsJsonWiresItsReferences) {
    eng::Engine engine;
    auto& input = engine.AddSystem<eng::InputState>(engine);
    auto& res = engine.AddSystem<eng::Resources>(engine);
    engine.AddSystem<eng::EventSystem>(engine);
    input.SetScreen({540, 960, 160});
    auto prefab = res.Load<eng::Prefab>("Tests/Ui/UiTestScreen");
    ASSERT_NE(prefab, nullptr);
    eng::SceneObject* screen = prefab->Instantiate(engine.scene());
    eng::SceneObject* buttonObject = screen->Find("Button");
    ASSERT_NE(buttonObject, nullptr);
    auto* button = buttonObject->GetComponent<eng::Button>();
    ASSERT_NE(button, nullptr);
    // The reference written in the JSON must resolve to the image on this very button instance.
    EXPECT_EQ(button->targetGraphic.get(), buttonObject->GetComponent<eng::UiImage>());
    auto* label = screen->Find("Button/Label")->GetComponent<eng::Text>();
    EXPECT_EQ(label->alignment, eng::TextAnchor::MiddleCenter);
    EXPECT_EQ(label->color, eng::Color::white());

    int clicks = 0;
    auto c = button->onClick.Connect([&] { ++clicks; });
    // Measured from the screen's centre at (270, 480), the tap is 100 right and 40 down, within
    // the half-size of 150 x 60 pixels. Each tap gets its own frame to be handled in.
    input.InjectTap({270 + 100, 480 - 40});  // inside the 600 x 240 button at half scale
    engine.Frame();
    input.InjectTap({270, 480 + 100});  // above it
    engine.Frame();
    // Checked after both taps, so it shows that the first one clicked and the second did not.
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace ui_test
