// Level selection and the level loop around one level: which template a level number plays, the
// level-list fall-backs, which end wins when several flags are set, and what a retry saves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameWorld.h"
#include "frame/flow/MainManager.h"
#include "level/LevelManager.h"

using namespace leveltest;

namespace {

class LevelFlowTest : public GameWorld {
protected:
    LevelManager* Manager() {
        if (!manager) manager = engine->scene().CreateObject("LevelManager")->AddComponent<LevelManager>();
        return manager;
    }
    // The main component over a level manager; enabling it runs the first start-up step.
    MainManager* StartMain() {
        eng::SceneObject* obj = engine->scene().CreateObjectUnderConstruction("Main", nullptr);
        main = obj->AddComponent<MainManager>();
        main->_level = Manager();
        engine->scene().FinishConstruction(obj);
        return main;
    }
    std::string LevelName() const { return Data::level ? Data::level->sceneObject()->name() : "(none)"; }
    static std::string List(const std::vector<std::string>& entries) {
        std::string levels;
        for (auto& e : entries) levels += (levels.empty() ? "\"" : ", \"") + e + "\"";
        return R"({"name": "2023-04-10-1", "components": [{"type": "LevelList", "fields": {"levels": [)" + levels +
               "]}}]}";
    }

    LevelManager* manager = nullptr;
    MainManager* main = nullptr;
};

TEST_F(LevelFlowTest, LevelNumbersPlayTheListFromEntryOneAndWrap) {
    Data::user.levelList = "TestAbcd";
    ASSERT_TRUE(Manager()->Initialize());
    ASSERT_EQ(manager->levels.size(), 3u);
    const std::vector<std::string> expected{"B", "C", "D", "B", "C"};
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        Data::user.level = n;
        manager->StartLevel();
        EXPECT_EQ(LevelName(), expected[static_cast<size_t>(n - 1)]);
        Frames(1);
        // The previous level is gone once the frame is over.
        EXPECT_EQ(manager->sceneObject()->childCount(), 1u);
    }
}

// A name that is no list, or that would reach outside the level lists, plays the default list.
TEST_F(LevelFlowTest, UnusableSavedListFallsBackToTheDefaultAndRewritesTheSave) {
    for (const char* saved : {"RemovedByAnUpdate", "../TestLevels/A", "/etc/passwd"}) {
        SCOPED_TRACE(saved);
        WriteSave(std::string(R"({"level":1,"levelList":")") + saved + "\"}");
        InitializeData();
        ASSERT_EQ(Data::user.levelList, saved);
        ASSERT_TRUE(Manager()->Initialize());
        EXPECT_EQ(Data::user.levelList, "2023-04-10-1");
        EXPECT_NE(SaveText().find(R"("levelList":"2023-04-10-1")"), std::string::npos) << SaveText();
        EXPECT_GE(manager->levels.size(), 24u);  // the default list
        manager->StartLevel();
        EXPECT_EQ(LevelName(), "Level_001");
        Data::level = nullptr;
        Frames(1);
    }
}

TEST_F(LevelFlowTest, SavedListWithFewerThanTwoPlayableEntriesFallsBackToTheDefault) {
    const std::vector<std::pair<const char*, std::vector<std::string>>> cases{
        {"empty", {}},
        {"only entry 0", {"TestLevels/A"}},
        {"entries all missing", {"TestLevels/A", "TestLevels/NoSuchLevel"}},
    };
    for (const auto& [name, entries] : cases) {
        SCOPED_TRACE(name);
        WriteContent("LevelList/ShortList.json", List(entries));
        engine->GetSystem<eng::Resources>()->Clear();
        WriteSave(R"({"level":1,"levelList":"ShortList"})");
        InitializeData();
        ASSERT_TRUE(Manager()->Initialize());
        EXPECT_EQ(Data::user.levelList, "2023-04-10-1");
        EXPECT_NE(SaveText().find(R"("levelList":"2023-04-10-1")"), std::string::npos) << SaveText();
        EXPECT_GE(manager->levels.size(), 24u);
    }
    RemoveContent("LevelList/ShortList.json");
}

TEST_F(LevelFlowTest, DefaultListWithFewerThanTwoEntriesStopsStartUp) {
    struct Case {
        const char* name;
        bool present;
        std::vector<std::string> entries;
    };
    const std::vector<Case> cases{
        {"missing", false, {}},
        {"empty", true, {}},
        {"only entry 0", true, {"TestLevels/A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.present)
            WriteContent("LevelList/2023-04-10-1.json", List(c.entries));
        else
            RemoveContent("LevelList/2023-04-10-1.json");
        engine->GetSystem<eng::Resources>()->Clear();
        Data::user.levelList = "NoSuchList";
        LogLines log;
        EXPECT_FALSE(Manager()->Initialize());
        EXPECT_GE(log.Count("[LevelManager.Initialize]", eng::LogType::Error), 1);
        EXPECT_TRUE(manager->levels.empty());
    }
}

TEST_F(LevelFlowTest, StartUpWithoutAPlayableDefaultListEndsTheRun) {
    RemoveContent("LevelList/2023-04-10-1.json");
    WriteSave(R"({"levelList":"NoSuchList"})");
    StartMain();
    Frames(2);
    EXPECT_TRUE(main->startupFailed);
    EXPECT_TRUE(engine->quitRequested());
    EXPECT_EQ(main->levelsStarted, 0);
}

TEST_F(LevelFlowTest, ClearAndRetryInOneFrameCountsAsClearedAndAdvancesOnce) {
    WriteSave(R"({"level":1,"levelList":"TestAbcd"})");
    LogLines log;
    StartMain();
    Frames(1);
    ASSERT_EQ(LevelName(), "B");
    Data::level->clearLevel = true;
    Data::level->retryLevel = true;
    Frames(1);
    EXPECT_EQ(main->levelsCleared, 1);
    EXPECT_EQ(main->levelsRetried, 0);
    EXPECT_EQ(Data::user.level, 2);
    EXPECT_EQ(LevelName(), "C");
    Frames(10);
    EXPECT_EQ(Data::user.level, 2);
    EXPECT_EQ(main->levelsStarted, 2);
    EXPECT_NE(SaveText().find(R"("level":2,)"), std::string::npos) << SaveText();
    EXPECT_EQ(log.Count("[GameManager.CoStartLevel] Level:2"), 1);
    EXPECT_EQ(log.Count("[GameManager.CoStartLevel] Level:3"), 0);
}

TEST_F(LevelFlowTest, RetryRebuildsTheSameLevelAndNeverTouchesTheSave) {
    WriteSave(R"({"level":3,"levelList":"TestAbcd"})");
    LogLines log;
    StartMain();
    Frames(1);
    ASSERT_EQ(LevelName(), "D");
    const std::string saved = SaveText();
    const auto written = fs::last_write_time(SaveFile());
    const Level* first = Data::level.get();

    Data::level->retryLevel = true;
    Frames(3);
    EXPECT_EQ(main->levelsRetried, 1);
    EXPECT_EQ(main->levelsCleared, 0);
    EXPECT_EQ(main->levelsStarted, 2);
    EXPECT_EQ(LevelName(), "D");
    EXPECT_NE(Data::level.get(), first);
    EXPECT_EQ(Data::user.level, 3);
    EXPECT_EQ(log.Count("[GameManager.CoStartLevel] Level:3"), 2);
    EXPECT_EQ(SaveText(), saved);
    EXPECT_EQ(fs::last_write_time(SaveFile()), written);
}

}  // namespace
