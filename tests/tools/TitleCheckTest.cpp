// The content check's title rule: a title needs both its Japanese and its Chinese entry, a level
// without a title needs none, and an unreadable table fails every titled level with its reason.
// Every level of the default list passes it today.
#include <gtest/gtest.h>

#include "LevelFile.h"
#include "TitleCheck.h"

namespace {

LevelFile Titled(const std::string& title) {
    LevelFile level;
    level.path = "Levels/L";
    level.title = title;
    return level;
}

TEST(TitleCheck, ATitleNeedsBothLanguages) {
    auto table = ContentTexts::FromJson(R"({"Both": {"ja": "両方", "zh": "两个"}, "Half": {"ja": "半分"}})");
    ASSERT_TRUE(table) << table.error();
    struct Case {
        const char* title;
        const char* problem;  // "" for none
    };
    const Case cases[] = {
        {"Both", ""},
        {"", ""},
        {"Half", "title \"Half\" has no zh in Settings/Texts"},
        {"New", "title \"New\" has no ja, zh in Settings/Texts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        auto problems = TitleProblems(Titled(c.title), table);
        if (*c.problem)
            EXPECT_EQ(problems, std::vector<std::string>{c.problem});
        else
            EXPECT_TRUE(problems.empty()) << problems.front();
    }
}

TEST(TitleCheck, AnUnreadableTableFailsTitledLevelsWithItsReason) {
    auto table = ReadTextTable("/nonexistent-content");
    ASSERT_FALSE(table);
    auto problems = TitleProblems(Titled("Both"), table);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("cannot read /nonexistent-content/Settings/Texts.json"), std::string::npos)
        << problems[0];
    EXPECT_TRUE(TitleProblems(Titled(""), table).empty());
}

TEST(TitleCheck, EveryLevelOfTheDefaultListHasItsTitleInBothLanguages) {
    auto table = ReadTextTable(SH_SOURCE_CONTENT_DIR);
    ASSERT_TRUE(table) << table.error();
    auto levels = LevelsOfList(SH_SOURCE_CONTENT_DIR, "2023-04-10-1");
    ASSERT_TRUE(levels) << levels.error();
    EXPECT_GE(levels->size(), 24u);
    for (const std::string& path : *levels) {
        auto level = LevelFile::Read(SH_SOURCE_CONTENT_DIR, path);
        ASSERT_TRUE(level) << level.error();
        EXPECT_FALSE(level->title.empty()) << path;
        for (const std::string& problem : TitleProblems(*level, table))
            ADD_FAILURE() << path << ": " << problem;
    }
}

}  // namespace
