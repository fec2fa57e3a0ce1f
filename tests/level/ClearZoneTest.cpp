// The two clear zones, driven by real trigger contacts: bodies are moved in and out by hand and the
// physics runs its steps.
#include <gtest/gtest.h>

#include "GameWorld.h"
#include "level/LevelClearTrigger.h"
#include "level/LevelMarkers.h"

using namespace leveltest;

namespace {

// Resting place outside the zones, which the tests put at y = 2.
constexpr eng::Vector2 kAway{0, -6};

// Gives each test a level and helpers for placing zones and items. Items wait below the zones and
// are moved in by hand; the contact makes the zone act on the Level, and the tests watch its
// clearLevel flag.
class ClearZoneTest : public GameWorld {
protected:
    void SetUp() override {
        level = BuildLevel();
        // A failed ASSERT in SetUp makes gtest skip the test body, so the tests can use level
        // without another check.
        ASSERT_NE(level, nullptr);
        Frames(1);
    }
    eng::Rigidbody2D* Item(const std::string& name, float x) {
        eng::Rigidbody2D* b = Body(name, {x, kAway.y}, 10, {0.5f, 0.5f});
        b->sceneObject()->AddComponent<LevelClearItem>();
        return b;
    }
    LevelClearTriggerCount* CountZone(eng::Vector2 pos, int count) {
        auto* zone = Trigger("CountZone", pos)->AddComponent<LevelClearTriggerCount>();
        zone->clearItemCount = count;
        return zone;
    }
    LevelClearTriggerTime* TimeZone(eng::Vector2 pos, float duration) {
        auto* zone = Trigger("TimeZone", pos)->AddComponent<LevelClearTriggerTime>();
        zone->duration = duration;
        return zone;
    }
    // Moves the body and runs one frame, in which its trigger contact begins or ends.
    void Put(eng::Rigidbody2D* body, eng::Vector2 pos) {
        MoveTo(body, pos);
        Frames(1);
    }
    // Seconds from now until the level's clear flag is set (negative: not within `limit` seconds).
    float SecondsUntilClear(float limit = 3.0f) {
        // The limit is turned into frames of 1/60 second: 3 seconds make 180. A timeout becomes
        // -1, which fails a check for a positive time.
        int frames = FramesUntil([&] { return level->clearLevel; }, static_cast<int>(limit * 60));
        return frames < 0 ? -1.0f : static_cast<float>(frames) / 60.0f;
    }

    Level* level = nullptr;
};

TEST_F(ClearZoneTest, CountingZoneClearsOneSecondAfterTheLastDistinctItem) {
    CountZone({0, 2}, 3);
    eng::Rigidbody2D* a = Item("A", -2);
    eng::Rigidbody2D* b = Item("B", 0);
    eng::Rigidbody2D* c = Item("C", 2);
    Frames(1);

    Put(a, {0, 2});
    Put(a, {-2, kAway.y});
    Put(a, {0, 2.3f});  // back in: still one item
    Put(b, {0.4f, 1.7f});
    EXPECT_EQ(level->clearItems.size(), 2u);
    // Longer than the one-second delay, so a wrong third count would have set the flag by now.
    Seconds(1.5f);
    EXPECT_FALSE(level->clearLevel) << "A was counted twice";

    // MoveTo instead of Put, which would run the contact frame before the measurement starts.
    MoveTo(c, {-0.4f, 1.7f});
    float after = SecondsUntilClear();
    EXPECT_EQ(level->clearItems.size(), 3u);
    // In frames, the two bounds allow more than 54 and fewer than 69, leaving room for the contact
    // step around the nominal 60.
    EXPECT_GT(after, 0.9f);
    EXPECT_LT(after, 1.15f);
}

TEST_F(ClearZoneTest, AnItemThatLeavesStaysCounted) {
    CountZone({0, 2}, 2);
    eng::Rigidbody2D* a = Item("A", -2);
    eng::Rigidbody2D* b = Item("B", 2);
    Frames(1);
    Put(a, {0, 2});
    Put(a, kAway);
    Put(b, {0, 2});
    // A is outside when B enters, so reaching 2 relies on the list keeping A.
    EXPECT_GT(SecondsUntilClear(), 0.0f);
}

TEST_F(ClearZoneTest, CountingZonesOfALevelShareOneList) {
    CountZone({-2, 2}, 2);
    CountZone({2, 2}, 2);
    eng::Rigidbody2D* a = Item("A", -3);
    eng::Rigidbody2D* b = Item("B", 3);
    Frames(1);
    Put(a, {-2, 2});
    Seconds(1.5f);
    // One item in one zone is short of 2; the second zone then adds B to the same Level list.
    EXPECT_FALSE(level->clearLevel);
    Put(b, {2, 2});
    EXPECT_EQ(level->clearItems.size(), 2u);
    EXPECT_GT(SecondsUntilClear(), 0.9f);
}

TEST_F(ClearZoneTest, BodiesWithoutTheItemMarkerDoNotCount) {
    // With a count of 1, a single body wrongly accepted would be enough to clear the level.
    CountZone({0, 2}, 1);
    eng::Rigidbody2D* rock = Body("Rock", kAway, 10, {0.5f, 0.5f});
    Frames(1);
    Put(rock, {0, 2});
    EXPECT_TRUE(level->clearItems.empty());
    EXPECT_LT(SecondsUntilClear(2.0f), 0.0f);
}

TEST_F(ClearZoneTest, TimedZoneClearsAboutDurationAfterAnItemEntersAndStays) {
    TimeZone({0, 2}, 1.0f);
    eng::Rigidbody2D* a = Item("A", 0);
    Frames(1);
    MoveTo(a, {0, 2});
    float after = SecondsUntilClear();
    EXPECT_GT(after, 0.9f);
    EXPECT_LT(after, 1.15f);
}

TEST_F(ClearZoneTest, LeavingTheTimedZoneCancelsAndTheNextEntryWaitsAFullDuration) {
    auto* zone = TimeZone({0, 2}, 1.0f);
    eng::Rigidbody2D* a = Item("A", 0);
    Frames(1);
    Put(a, {0, 2});
    EXPECT_EQ(zone->enterCount, 1);
    Seconds(0.7f);
    Put(a, kAway);
    EXPECT_EQ(zone->enterCount, 0);
    EXPECT_EQ(zone->coroutine, nullptr);
    // 0.7 + 1.0 seconds exceed the duration, so a wait that had not been cancelled would have
    // fired.
    Seconds(1.0f);
    EXPECT_FALSE(level->clearLevel);

    MoveTo(a, {0, 2});
    float after = SecondsUntilClear();
    // A wait carried over would clear after about 0.3 seconds, well below this bound.
    EXPECT_GT(after, 0.9f) << "the earlier wait carried over";
    EXPECT_LT(after, 1.15f);
}

TEST_F(ClearZoneTest, NonItemStartsTheTimerOfAnEmptyZone) {
    struct Case {
        const char* name;
        bool leaves;
    };
    for (const Case c : {Case{"stays", false}, Case{"leaves", true}}) {
        SCOPED_TRACE(c.name);
        level = BuildLevel();
        ASSERT_NE(level, nullptr);
        auto* zone = TimeZone({0, 2}, 1.0f);
        eng::Rigidbody2D* rock = Body("Rock", kAway, 0, {0.5f, 0.5f});
        Frames(1);
        Put(rock, {0, 2});
        // The counter tracks marked items, so the rock leaves it at 0 although its entry starts
        // the wait.
        EXPECT_EQ(zone->enterCount, 0);
        EXPECT_NE(zone->coroutine, nullptr);
        if (c.leaves) {
            Put(rock, kAway);
            EXPECT_EQ(zone->coroutine, nullptr);
            EXPECT_LT(SecondsUntilClear(2.0f), 0.0f);
        } else {
            // Put has already run one frame of the wait, so the remaining time can be a little
            // under a second.
            EXPECT_GT(SecondsUntilClear(), 0.8f);
        }
        engine->scene().Destroy(level->sceneObject());
        // Lets the destruction take effect before the next case builds its level.
        Frames(1);
    }
}

// Sparkles only with the player's clearParticle setting; each lasts a second, then is switched off.
TEST_F(ClearZoneTest, SparkleOnlyWhenClearParticleIsOn) {
    for (int clearParticle : {0, 1}) {
        SCOPED_TRACE("clearParticle " + std::to_string(clearParticle));
        // Set before the level is built and the item enters, so both happen under this case's
        // value.
        Data::user.clearParticle = clearParticle;
        level = BuildLevel();
        ASSERT_NE(level, nullptr);
        CountZone({0, 2}, 1);
        eng::Rigidbody2D* a = Item("A", 0);
        Frames(1);
        Put(a, {0, 2});
        eng::SceneObject* sparkle = level->sceneObject()->Find("SparkleAreaWhite");
        if (clearParticle == 0) {
            EXPECT_EQ(sparkle, nullptr);
        } else {
            ASSERT_NE(sparkle, nullptr);
            EXPECT_TRUE(sparkle->activeSelf());
            EXPECT_NEAR(sparkle->transform()->position().y, 2.0f, 1e-3f);
            // Longer than the sparkle's one second. It is deactivated and not destroyed, so the
            // pointer can still be read.
            Seconds(1.2f);
            EXPECT_FALSE(sparkle->activeSelf());
        }
        EXPECT_GT(SecondsUntilClear(), 0.0f);  // counting is the same either way
        engine->scene().Destroy(level->sceneObject());
        Frames(1);
    }
}

}  // namespace
