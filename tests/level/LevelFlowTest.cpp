// Level selection and the level loop around one level: which template a level number plays, the
// level-list fall-backs, which end wins when several flags are set, and what a retry saves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameWorld.h"
#include "frame/flow/MainManager.h"
#include "level/LevelManager.h"
#include "level/LevelRunOptions.h"

using namespace leveltest;

namespace {

// Drives level selection along two paths: tests either call Initialize and StartLevel on a
// LevelManager themselves, or let a MainManager run the loop over it frame by frame. Both paths
// share the static Data, where the user record picks list and level and Data::level is the level
// being played. The order matters: list files, save and record have to be in place before
// Initialize or StartMain reads them. Ending a level means setting a flag on Data::level and
// stepping frames, after which the counters in the main component, the log and the save text show
// what the loop did.
class LevelFlowTest : public GameWorld {
protected:
    // Created on first use and then kept, so the tests that call Initialize in a loop run it
    // repeatedly on one manager and also check that a later call replaces what an earlier one
    // loaded.
    LevelManager* Manager() {
        if (!manager) manager = engine->scene().CreateObject("LevelManager")->AddComponent<LevelManager>();
        return manager;
    }
    // The main component over a level manager; enabling it runs the first start-up step.
    MainManager* StartMain() {
        // The object stays under construction until _level is set, because FinishConstruction
        // enables the component and the first start-up step already works with the level manager.
        eng::SceneObject* obj = engine->scene().CreateObjectUnderConstruction("Main", nullptr);
        main = obj->AddComponent<MainManager>();
        main->_level = Manager();
        engine->scene().FinishConstruction(obj);
        return main;
    }
    // With no current level this gives "(none)", so a level that failed to start shows up as a
    // failed comparison rather than a null access.
    std::string LevelName() const { return Data::level ? Data::level->sceneObject()->name() : "(none)"; }
    // Entries A and B become "A", "B" between the brackets, and an empty vector gives an empty
    // array. Entries are not escaped, so they must not contain quotes or backslashes.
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
    // Entry 0 of a list is not kept in levels, which leaves three here. Level n therefore plays
    // index (n - 1) % 3: level 3 gives index 2, D, and level 4 gives index 0, B again.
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
        // Loading the save takes the name as it stands. It is Initialize that replaces it and
        // writes the save again.
        ASSERT_EQ(Data::user.levelList, saved);
        ASSERT_TRUE(Manager()->Initialize());
        EXPECT_EQ(Data::user.levelList, "2023-04-10-1");
        EXPECT_NE(SaveText().find(R"("levelList":"2023-04-10-1")"), std::string::npos) << SaveText();
        EXPECT_GE(manager->levels.size(), 24u);  // the default list
        manager->StartLevel();
        EXPECT_EQ(LevelName(), "Level_001");
        // Clears the current level so that the next pass cannot meet its name check with the level
        // left from this one.
        Data::level = nullptr;
        Frames(1);
    }
}

TEST_F(LevelFlowTest, SavedListWithFewerThanTwoPlayableEntriesFallsBackToTheDefault) {
    // Entry 0 does not count as playable, so A alone leaves nothing to play, and in the third list
    // the one entry that would count does not exist.
    const std::vector<std::pair<const char*, std::vector<std::string>>> cases{
        {"empty", {}},
        {"only entry 0", {"TestLevels/A"}},
        {"entries all missing", {"TestLevels/A", "TestLevels/NoSuchLevel"}},
    };
    for (const auto& [name, entries] : cases) {
        SCOPED_TRACE(name);
        WriteContent("LevelList/ShortList.json", List(entries));
        // The same path is rewritten on every pass, so loaded resources are dropped first;
        // otherwise Initialize could be given the list of the pass before.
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
        // A saved list that does not exist sends Initialize on to the default list, which is the
        // one under test here.
        Data::user.levelList = "NoSuchList";
        LogLines log;
        EXPECT_FALSE(Manager()->Initialize());
        EXPECT_GE(log.Count("[LevelManager.Initialize]", eng::LogType::Error), 1);
        EXPECT_TRUE(manager->levels.empty());
    }
}

// A broken entry must not be skipped: every later level number would play another template.
TEST_F(LevelFlowTest, SavedListWithABrokenEntryFallsBackToTheDefaultNamingTheEntry) {
    // Entries are numbered from 0 in the message, so the missing one is entry 2, which is level 2.
    // Skipping it would make level 2 play D, the template of level 3.
    WriteContent("LevelList/Broken.json", List({"TestLevels/A", "TestLevels/B", "TestLevels/NoSuchLevel", "TestLevels/D"}));
    engine->GetSystem<eng::Resources>()->Clear();
    WriteSave(R"({"level":1,"levelList":"Broken"})");
    InitializeData();
    LogLines log;
    ASSERT_TRUE(Manager()->Initialize());
    // A broken saved list is a warning because the default can still take over; the same finding
    // in the default list is an error and makes Initialize return false.
    EXPECT_EQ(log.Count("\"LevelList/Broken\" has a broken entry 2 (TestLevels/NoSuchLevel)", eng::LogType::Warning), 1);
    EXPECT_EQ(Data::user.levelList, "2023-04-10-1");
    EXPECT_NE(SaveText().find(R"("levelList":"2023-04-10-1")"), std::string::npos) << SaveText();
    EXPECT_GE(manager->levels.size(), 24u);
    RemoveContent("LevelList/Broken.json");
}

TEST_F(LevelFlowTest, DefaultListWithABrokenEntryStopsStartUpNamingTheEntry) {
    WriteContent("LevelList/2023-04-10-1.json",
                 List({"TestLevels/A", "TestLevels/B", "TestLevels/NoSuchLevel", "TestLevels/D"}));
    engine->GetSystem<eng::Resources>()->Clear();
    Data::user.levelList = "NoSuchList";
    LogLines log;
    EXPECT_FALSE(Manager()->Initialize());
    EXPECT_EQ(log.Count("has a broken entry 2 (TestLevels/NoSuchLevel); the game cannot start", eng::LogType::Error), 1);
    EXPECT_TRUE(manager->levels.empty());
}

// One template given on the command line is played for every level number, whatever the saved list.
TEST_F(LevelFlowTest, OnlyLevelPlaysThatTemplateForEveryLevelNumber) {
    engine->AddSystem<LevelRunOptions>().onlyLevel = "TestLevels/C";
    Data::user.levelList = "NoSuchList";
    ASSERT_TRUE(Manager()->Initialize());
    // With a single template given, the saved list is not consulted: its missing file causes no
    // failure, and its name stays in the record instead of being replaced by the default.
    EXPECT_EQ(Data::user.levelList, "NoSuchList");
    for (int n : {1, 2, 7}) {
        Data::user.level = n;
        manager->StartLevel();
        EXPECT_EQ(LevelName(), "C") << "level " << n;
        Frames(1);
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
    // Both flags are up before the loop looks at them. Clear wins, and the retry must be dropped
    // with the old level rather than carried over to level 2.
    Data::level->clearLevel = true;
    Data::level->retryLevel = true;
    Frames(1);
    EXPECT_EQ(main->levelsCleared, 1);
    EXPECT_EQ(main->levelsRetried, 0);
    EXPECT_EQ(Data::user.level, 2);
    EXPECT_EQ(LevelName(), "C");
    // The extra frames would expose a second advance or a late retry, either of which would raise
    // levelsStarted above 2.
    Frames(10);
    EXPECT_EQ(Data::user.level, 2);
    EXPECT_EQ(main->levelsStarted, 2);
    // The comma closes the number, so a saved level of 20 would not match.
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
    // Equal text alone would not reveal a save rewritten with the same content, so the write time
    // is compared as well.
    const auto written = fs::last_write_time(SaveFile());
    // Kept for comparing addresses only; the retry replaces this level, so the pointer must not be
    // followed afterwards.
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

// The pacing is asked after every level end, so a fail or a retry opens a slot as a clear does.
class LevelEndSlotTest : public LevelFlowTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(LevelEndSlotTest, OpensAnInterstitialSlotOnceTheGapHasPassed) {
    WriteSave(R"({"level":1,"levelList":"TestAbcd"})");
    StartMain();
    Frames(1);
    ASSERT_EQ(LevelName(), "B");
    Data::ad->interstitialDuration = -1.0f;  // the gap has always passed
    LogLines log;
    // A value other than "clear" or "fail" selects the retry flag, so a new kind of end needs its
    // own branch below as well as an entry in Values.
    const std::string& end = GetParam();
    (end == "clear" ? Data::level->clearLevel : end == "fail" ? Data::level->failLevel : Data::level->retryLevel) = true;
    Frames(3);
    EXPECT_EQ(log.Count("[AdData.IsShowInterstitial] True"), 1);
    EXPECT_LT(Data::ad->ElapsedSeconds(), 1.0);  // the slot's end restarted the gap
}

INSTANTIATE_TEST_SUITE_P(EachEnd, LevelEndSlotTest, ::testing::Values("clear", "fail", "retry"));

}  // namespace
