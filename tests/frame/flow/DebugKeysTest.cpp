// Development keys that drive the level flow, read once per frame of play the way the level calls
// them, with the keys injected through the engine's input.
#include <functional>
#include <initializer_list>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/InputState.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TempFolder.h"
#include "frame/Data.h"
#include "frame/flow/DebugManager.h"
#include "level/Level.h"

namespace {

// Calls the debug keys during the frame's updates, where the level does.
class PlayFrame : public eng::Component {
public:
    // Filled in by the fixture's constructor; Update tests it first, so a frame without a manager
    // does nothing.
    eng::Ref<DebugManager> debug;
    void Update() override {
        if (debug) debug->UpdateEvent();
    }
};

// Each test runs twice, the parameter going to the platform as developmentBuild. Expectations are
// written as dev() ? changed : unchanged, so the same key presses must act in one build and do
// nothing in the other.
class DebugKeysTest : public ::testing::TestWithParam<bool> {
protected:
    DebugKeysTest() {
        // Data is static and shared by the tests of the program, so it is reset before the
        // platform and level of this engine are put into it. The platform has to be set before
        // UserData::Load, which reads and writes below its data folder.
        Data::Reset();
        Data::platform =
            &engine.AddSystem<eng::Platform>(engine, eng::PlatformOptions{.dataDir = folder.path(), .developmentBuild = GetParam()});
        input = &engine.AddSystem<eng::InputState>(engine);
        eng::SceneObject* main = engine.scene().CreateObject("Main");
        eng::SceneObject* levelObject = engine.scene().CreateObject("Level");
        level = levelObject->AddComponent<Level>();
        Data::level = level;
        main->AddComponent<PlayFrame>()->debug = main->AddComponent<DebugManager>();
        Data::user = UserData::Load();
    }
    // Runs before the members are destroyed, so the static Data does not keep pointing at a
    // platform and level that die with the engine.
    ~DebugKeysTest() override { Data::Reset(); }

    // One frame with `keys` pressed in it; the level's end flags start clear.
    void Press(std::initializer_list<eng::KeyCode> keys) {
        // Cleared here so that a flag found set after the call was set by this frame and not by an
        // earlier Press.
        level->retryLevel = level->clearLevel = false;
        for (eng::KeyCode k : keys) input->PushKeyDown(k);
        engine.Frame();
        // Released only after the frame, so the keys are down while the updates read them.
        for (eng::KeyCode k : keys) input->PushKeyUp(k);
    }
    // Reads the record from disk again rather than Data::user, so it tells a saved change from one
    // made in memory only.
    int SavedLevel() { return UserData::Load().level; }

    bool dev() const { return GetParam(); }
    // Declared before the engine and so destroyed after it: the folder outlives the systems that
    // use it.
    eng::testing::TempFolder folder;
    eng::Engine engine;
    eng::InputState* input;
    Level* level;
};

TEST_P(DebugKeysTest, NextAndPreviousChangeTheSavedLevelAndRestartIt) {
    Data::user.level = 5;
    Press({eng::KeyCode::F});
    EXPECT_EQ(Data::user.level, dev() ? 6 : 5);
    EXPECT_EQ(level->retryLevel, dev());
    // In a release build the 5 set above exists only in memory. The file still holds the level 1
    // that the constructor's Load wrote on first start.
    EXPECT_EQ(SavedLevel(), dev() ? 6 : 1);

    Press({eng::KeyCode::D});
    EXPECT_EQ(Data::user.level, 5);
    EXPECT_EQ(level->retryLevel, dev());
    EXPECT_EQ(SavedLevel(), dev() ? 5 : 1);

    // The arrows repeat the F and D steps: 5 goes to 6 and back to 5 in a development build.
    Press({eng::KeyCode::RightArrow});
    EXPECT_EQ(Data::user.level, dev() ? 6 : 5);
    Press({eng::KeyCode::LeftArrow});
    EXPECT_EQ(Data::user.level, 5);
    EXPECT_FALSE(level->clearLevel);
}

TEST_P(DebugKeysTest, PreviousStopsAtLevelOneAndStillRestarts) {
    Data::user.level = 1;
    Press({eng::KeyCode::D});
    EXPECT_EQ(Data::user.level, 1);
    EXPECT_EQ(level->retryLevel, dev());
}

TEST_P(DebugKeysTest, KeysOfOneFrameAllTakeEffect) {
    Data::user.level = 5;
    // One step up and one down give 5 + 1 - 1 = 5, the same level as if neither key had acted, so
    // it is retryLevel that shows the keys were handled.
    Press({eng::KeyCode::F, eng::KeyCode::D});
    EXPECT_EQ(Data::user.level, 5);
    EXPECT_EQ(level->retryLevel, dev());

    Press({eng::KeyCode::R});
    EXPECT_EQ(level->retryLevel, dev());
    EXPECT_FALSE(level->clearLevel);
    Press({eng::KeyCode::E});
    EXPECT_EQ(level->clearLevel, dev());
    EXPECT_FALSE(level->retryLevel);
    EXPECT_EQ(Data::user.level, 5);
}

TEST_P(DebugKeysTest, AHeldKeyActsOnlyInTheFrameItWentDown) {
    Data::user.level = 5;
    // The key is not released between the three frames. Acting on the held state would give 8
    // instead of 6.
    input->PushKeyDown(eng::KeyCode::F);
    engine.Frame();
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(Data::user.level, dev() ? 6 : 5);
}

TEST_P(DebugKeysTest, WithoutARunningLevelTheKeysDoNothing) {
    Data::user.level = 5;
    // A second reference to the level, so its flag can still be read after Data::level is cleared.
    eng::Ref<Level> keep = Data::level;
    Data::level = nullptr;
    Press({eng::KeyCode::F, eng::KeyCode::R});
    EXPECT_EQ(Data::user.level, 5);
    EXPECT_FALSE(keep->retryLevel);
}

INSTANTIATE_TEST_SUITE_P(Builds, DebugKeysTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Development" : "Release"; });

}  // namespace
