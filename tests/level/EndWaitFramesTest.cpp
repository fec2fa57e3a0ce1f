// Exact frame counts of the level's timed waits: the clear and fail screens of a level that ended
// (their driver takes two steps in its first frame) and the counting zone's sparkle and clear, which
// run on the engine's scheduler. Moving one of these routines to another driver must not move them.
#include <gtest/gtest.h>

#include "GameWorld.h"
#include "level/LevelClearTrigger.h"
#include "level/LevelMarkers.h"
#include "ui/UiManager.h"
#include "ui/UiScreens.h"

using namespace leveltest;

namespace {

class EndWaitFramesTest : public GameWorld {
protected:
    void SetUp() override {
        eng::SceneObject* uiObject = engine->scene().CreateObject("UiManager");
        ui = uiObject->AddComponent<UiManager>();
        clear = engine->scene().CreateObject("Clear", uiObject)->AddComponent<UiClearLevel>();
        clear->_root = engine->scene().CreateObject("Root", clear->sceneObject());
        fail = engine->scene().CreateObject("Fail", uiObject)->AddComponent<UiFailLevel>();
        fail->_root = engine->scene().CreateObject("Root", fail->sceneObject());
        clear->_root->SetActive(false);
        fail->_root->SetActive(false);
        ui->clearLevel = clear;
        ui->failLevel = fail;
        Data::game->ui = ui;
        level = BuildLevel();
        ASSERT_NE(level, nullptr);
        Frames(1);
    }
    // Frames from the one in which the level takes up its end flag until its routine has ended.
    int FramesUntilLevelEnds() {
        int frames = FramesUntil([&] { return !LevelRunning(); }, 400);
        EXPECT_FALSE(clear->_root->activeSelf());
        EXPECT_FALSE(fail->_root->activeSelf());
        return frames;
    }

    UiManager* ui = nullptr;
    UiClearLevel* clear = nullptr;
    UiFailLevel* fail = nullptr;
    Level* level = nullptr;
};

// 2.5 s and 3 s at 60 frames a second: the frame that takes up the flag, the frames of the wait
// and the one that ends it, less the first frame that the screen's wait counts twice (a driver
// stepped once per frame would take 152 and 182).
TEST_F(EndWaitFramesTest, EndScreensLastTheirWaitLessOneFrame) {
    const int levelBefore = Data::user.level;
    level->clearLevel = true;
    EXPECT_EQ(FramesUntilLevelEnds(), 151);
    EXPECT_EQ(Data::user.level, levelBefore + 1);

    level = BuildLevel();
    ASSERT_NE(level, nullptr);
    Frames(1);
    level->failLevel = true;
    EXPECT_EQ(FramesUntilLevelEnds(), 181);
    EXPECT_EQ(Data::user.level, levelBefore + 1);
}

TEST_F(EndWaitFramesTest, CountingZoneSparklesAndClearsOnTheScheduler) {
    Data::user.clearParticle = 1;
    auto* zone = Trigger("CountZone", {0, 2})->AddComponent<LevelClearTriggerCount>();
    zone->clearItemCount = 1;
    eng::Rigidbody2D* item = Body("A", {0, -6}, 10, {0.5f, 0.5f});
    item->sceneObject()->AddComponent<LevelClearItem>();
    Frames(1);
    MoveTo(item, {0, 2});
    Frames(1);  // the contact begins: both routines take their first step
    eng::SceneObject* sparkle = level->sceneObject()->Find("SparkleAreaWhite");
    ASSERT_NE(sparkle, nullptr);
    int clearAt = -1, sparkleOffAt = -1;
    for (int frame = 1; frame <= 120; ++frame) {
        engine->Frame();
        if (clearAt < 0 && level->clearLevel) clearAt = frame;
        if (sparkleOffAt < 0 && !sparkle->activeSelf()) sparkleOffAt = frame;
    }
    EXPECT_EQ(clearAt, 60);       // one second of the scaled clock, checked at each update
    EXPECT_EQ(sparkleOffAt, 61);  // frame deltas summed past one second, the first in the contact frame
}

}  // namespace
