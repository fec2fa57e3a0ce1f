// The content text table: the shipped table loads and every text in it is complete, keeps its
// placeholder, and can be drawn by the installed CJK font; the device language
// picks the column (Traditional Chinese stays English); a text the table lacks stays English; a
// damaged table is refused; an English device never loads the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TempFolder.h"
#include "engine/render/Font.h"
#include "engine/ui/Text.h"
#include "service/ContentTexts.h"

namespace {

using Language = ContentTexts::Language;

// Reads the table from the source tree. The checks are EXPECT, since gtest's ASSERT macros need a
// function that returns void; a failure is recorded and the caller goes on with a
// default-constructed table.
ContentTexts ShippedTable() {
    auto text =
        eng::Files::ReadText(std::string(SH_SOURCE_CONTENT_DIR) + "/" + ContentTexts::kPath + ".json");
    EXPECT_TRUE(text.ok());
    auto table = ContentTexts::FromJson(text.value_or(""));
    EXPECT_TRUE(table.ok()) << table.error();
    return table ? *table : ContentTexts{};
}

TEST(ContentTexts, TheShippedTableIsCompleteAndDrawnWithTheCjkFont) {
    ContentTexts table = ShippedTable();
    const std::vector<std::string> sources = table.Sources();
    EXPECT_GE(sources.size(), 30u);
    // Stops here when no fallback font is installed: any_of over an empty list is false, so every
    // translation would otherwise fail with a misleading message.
    ASSERT_FALSE(eng::Font::Fallbacks().empty()) << "no CJK system font (fonts-wqy-microhei) found";
    // A single font must cover the whole string; a text whose glyphs are spread over two fonts
    // does not count as drawable.
    auto drawable = [](const std::string& s) {
        return std::any_of(eng::Font::Fallbacks().begin(), eng::Font::Fallbacks().end(),
                           [&](const auto& f) { return f->HasGlyphs(s); });
    };
    for (const std::string& english : sources)
        for (Language language : {Language::Japanese, Language::Chinese}) {
            SCOPED_TRACE(english + " / " + ContentTexts::Code(language));
            // Has comes first because Translate answers a missing entry with the English text,
            // which would hide the gap behind a normal-looking result.
            ASSERT_TRUE(table.Has(english, language));
            const std::string& t = table.Translate(english, language);
            // Catches an entry that is present but merely repeats its English source.
            EXPECT_NE(t, english);
            // Compares presence on both sides, so a translation may neither lose the placeholder
            // nor add one that its source lacks.
            EXPECT_EQ(t.find("${APP_NAME}") != std::string::npos,
                      english.find("${APP_NAME}") != std::string::npos);
            EXPECT_TRUE(drawable(t));
        }
    // One pair is spelled out because the loop would also pass if the two language columns were
    // swapped.
    EXPECT_EQ(table.Translate("Level Clear!", Language::Japanese), "レベルクリア！");
}

TEST(ContentTexts, TheDeviceLanguagePicksTheColumn) {
    struct Case {
        const char* locale;
        Language language;
    };
    // The encoding suffix after the dot must not matter. Bare "zh" and Singapore count as
    // Simplified Chinese, while Taiwan and an explicit Hant script fall to English, as do
    // languages without a column.
    const Case cases[] = {
        {"ja_JP.UTF-8", Language::Japanese},
        {"zh_CN.UTF-8", Language::Chinese},
        {"zh_SG", Language::Chinese},
        {"zh", Language::Chinese},
        {"zh_TW.UTF-8", Language::English},
        {"zh_Hant_HK", Language::English},
        {"en_US.UTF-8", Language::English},
        {"fr_FR.UTF-8", Language::English},
        {"C", Language::English},
        {"", Language::English},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        // Follows the whole chain: the locale becomes a language tag, the tag an engine language,
        // and that one a column of the table.
        EXPECT_EQ(ContentTexts::LanguageOf(eng::LanguageFromTag(eng::LanguageTagFromLocale(c.locale))),
                  c.language);
    }
}

TEST(ContentTexts, WhatTheTableLacksStaysEnglish) {
    // Two kinds of gap in one table: the first entry has no "zh" key at all, the second has one
    // with an empty text.
    auto table =
        ContentTexts::FromJson(R"({"Slice the melon!": {"ja": "メロンを切ろう！"}, "Accept": {"zh": ""}})");
    ASSERT_TRUE(table) << table.error();
    EXPECT_EQ(table->Translate("Slice the melon!", Language::Japanese), "メロンを切ろう！");
    EXPECT_EQ(table->Translate("Slice the melon!", Language::Chinese), "Slice the melon!");
    EXPECT_EQ(table->Translate("Slice the melon!", Language::English), "Slice the melon!");
    // An empty translation counts as absent, so the label shows "Accept" instead of going blank;
    // Has agrees with this below.
    EXPECT_EQ(table->Translate("Accept", Language::Chinese), "Accept");
    EXPECT_EQ(table->Translate("A brand-new level", Language::Japanese), "A brand-new level");
    EXPECT_TRUE(table->Has("Slice the melon!", Language::Japanese));
    EXPECT_FALSE(table->Has("Slice the melon!", Language::Chinese));
    EXPECT_FALSE(table->Has("Accept", Language::Chinese));
}

TEST(ContentTexts, ADamagedTableIsRefusedWithItsReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // One bad entry refuses the whole table. Text cut off in the middle gets the same reason as a
    // well-formed array, while a fault inside an entry is reported with that entry's key.
    const Case cases[] = {
        {"[1, 2]", "must be a JSON object"},
        {"{\"Accept\": ", "must be a JSON object"},
        {R"({"Accept": "同意"})", "\"Accept\": expected"},
        {R"({"Accept": {"ja": 3}})", "\"Accept\": \"ja\" must be a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto table = ContentTexts::FromJson(c.json);
        ASSERT_FALSE(table);
        EXPECT_NE(table.error().find(c.reason), std::string::npos) << table.error();
    }
}

// An engine whose platform speaks `tag` and whose content root is `root` (empty: the source content).
class LocalizeTest : public ::testing::Test {
protected:
    // May be called repeatedly within a test: each call replaces the engine and points resources
    // at the new one, so pointers into the previous engine are dead afterwards.
    void Build(const std::string& tag, const std::string& root = {}) {
        engine = std::make_unique<eng::Engine>();
        eng::PlatformOptions o;
        o.dataDir = folder.path();
        engine->AddSystem<eng::Platform>(*engine, std::move(o)).info().SetDeviceLanguage(tag);
        resources = &engine->AddSystem<eng::Resources>(*engine, root);
    }
    // Declared before engine and therefore destroyed after it, so the platform's data folder
    // outlives the systems that use it.
    eng::testing::TempFolder folder;
    std::unique_ptr<eng::Engine> engine;
    // Owned by engine; null until Build has run.
    eng::Resources* resources = nullptr;
};

TEST_F(LocalizeTest, TextsFollowThePlatformsLanguage) {
    const std::pair<const char*, const char*> cases[] = {{"ja-JP", "レベルクリア！"},
                                                         {"zh-CN", "过关啦！"},
                                                         {"zh-TW", "Level Clear!"},
                                                         {"en-US", "Level Clear!"}};
    for (auto [tag, expected] : cases) {
        SCOPED_TRACE(tag);
        Build(tag);
        EXPECT_EQ(ContentTexts::Localize(*engine, "Level Clear!"), expected);
        // The table has no such entry, so the text comes back unchanged in all four languages with
        // its {0} still in place.
        EXPECT_EQ(ContentTexts::Localize(*engine, "Level {0}"), "Level {0}");
        eng::SceneObject* screen = engine->scene().CreateObject("Screen");
        eng::SceneObject* hidden = engine->scene().CreateObject("Hidden", screen);
        // The text sits below an inactive object, so LocalizeTexts has to search hidden branches
        // too; otherwise a panel opened later would still be in English.
        hidden->SetActive(false);
        eng::Text* text = engine->scene().CreateObject("Text", hidden)->AddComponent<eng::Text>();
        text->SetText("Level Clear!");
        ContentTexts::LocalizeTexts(*engine, *screen);
        // No frame runs in between: the component must hold the new text as soon as the call
        // returns.
        EXPECT_EQ(text->text, expected);
    }
}

TEST_F(LocalizeTest, AnEnglishDeviceNeverLoadsTheTable) {
    Build("en-US");
    // Starts listening after Build, so errors logged during setup are not counted.
    eng::testing::LogErrors errors;
    EXPECT_EQ(ContentTexts::Localize(*engine, "Level Clear!"), "Level Clear!");
    // An empty cache shows that the table was not even requested, which the unchanged text alone
    // could not prove.
    EXPECT_EQ(resources->cachedCount(), 0u);
    EXPECT_TRUE(errors.lines.empty());
}

TEST_F(LocalizeTest, WithoutAGoodTableTextsStayEnglishAndThatIsReportedOnce) {
    // The order matters: both passes share one folder, and the file written in the second pass
    // would still be there for the "no table" case.
    for (const char* file : {"", "{\"Accept\": 1}"}) {
        SCOPED_TRACE(*file ? "a broken table" : "no table");
        if (*file) {
            std::filesystem::create_directories(std::filesystem::path(folder.path()) / "Settings");
            // The temporary stream closes at the end of this statement, so the file is complete
            // before Build and the first look-up.
            std::ofstream(std::filesystem::path(folder.path()) / "Settings/Texts.json") << file;
        }
        Build("ja-JP", folder.path());  // a content root with nothing else
        eng::testing::LogErrors errors;
        EXPECT_EQ(ContentTexts::Localize(*engine, "Level Clear!"), "Level Clear!");
        EXPECT_EQ(ContentTexts::Localize(*engine, "Accept"), "Accept");
        // Two look-ups give one error line, so the failed load is remembered. The second pass has
        // a new engine and must report again, so the memory is not shared by the whole process.
        ASSERT_EQ(errors.lines.size(), 1u);
        EXPECT_NE(errors.lines[0].find("Settings/Texts"), std::string::npos) << errors.lines[0];
        EXPECT_NE(errors.lines[0].find("texts stay English"), std::string::npos) << errors.lines[0];
    }
}

}  // namespace
