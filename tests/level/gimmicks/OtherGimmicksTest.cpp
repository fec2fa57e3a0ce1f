// The trigger that plays its feedback player for grabbable bodies, and the robot eye.
#include <gtest/gtest.h>

#include "../GameWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "level/LevelMarkers.h"
#include "level/gimmicks/LevelRobotEye.h"
#include "level/gimmicks/TriggerFeedback.h"
#include "sdk/FeedbackPlayer.h"
#include "sdk/Haptics.h"

using namespace leveltest;

namespace {

// Runs the trigger, the feedback player and the robot eye in a freshly built level and checks
// their visible state and counters after set numbers of frames. SetUp must run first, because the
// tests read or set flags on the level it stores. Changes take effect as frames pass, so each test
// acts, steps the world and then compares.
class OtherGimmicksTest : public GameWorld {
protected:
    void SetUp() override {
        level = BuildLevel();
        ASSERT_NE(level, nullptr);
        Frames(1);
    }
    // Moves the body into the trigger at the origin and back out.
    void Enter(eng::Rigidbody2D* body) {
        // Two frames at each stop let the trigger see both the entry and the exit, so the next
        // call with the same body counts as a new entry.
        MoveTo(body, {0, 0});
        Frames(2);
        MoveTo(body, {0, 6});
        Frames(2);
    }
    Level* level = nullptr;
};

TEST_F(OtherGimmicksTest, TriggerPlaysForGrabbableBodiesWithinItsCount) {
    // Entries in order (true: a grabbable body) and the plays expected after all of them.
    const struct {
        // The count drops on each entry, whether or not the body is grabbable. With 2 and entries
        // true, false, true, the first plays, the plain body takes the second, and the third finds
        // none left, giving 1 play. A count of -1 sets no limit.
        int triggerCount;
        std::vector<bool> entries;
        int plays;
    } cases[] = {
        {1, {true, true, true}, 1},
        {1, {false, true}, 0},  // the plain body used up the only play
        {-1, {true, false, true, true}, 3},
        {0, {true}, 0},
        {2, {true, false, true}, 1},
    };
    for (const auto& c : cases) {
        eng::SceneObject* zone = Trigger("Zone", {0, 0});
        zone->AddComponent<TriggerFeedback>()->triggerCount = c.triggerCount;
        auto* player = zone->AddComponent<FeedbackPlayer>();
        eng::Rigidbody2D* grabbable = Body("Grabbable", {0, 6}, 0, {0.4f, 0.4f});
        grabbable->sceneObject()->AddComponent<LevelDraggable>();
        eng::Rigidbody2D* plain = Body("Plain", {0, 6}, 0, {0.4f, 0.4f});
        Frames(1);
        for (bool g : c.entries) Enter(g ? grabbable : plain);
        EXPECT_EQ(player->plays, c.plays) << "triggerCount " << c.triggerCount;
        // The next case puts its trigger at the same origin, so leftovers of this one must be gone
        // before it starts.
        for (eng::SceneObject* o : {zone, grabbable->sceneObject(), plain->sceneObject()}) engine->scene().Destroy(o);
        Frames(1);
    }
}

TEST_F(OtherGimmicksTest, FeedbackPlayerPunchesFlashesAndRespectsTheSwitches) {
    eng::SceneObject* o = Object("Button", {0, 0});
    auto* sr = o->AddComponent<eng::SpriteRenderer>();
    sr->color = eng::Color::black();
    auto* player = o->AddComponent<FeedbackPlayer>();
    player->sound = {"Sounds/ClearZone"};
    player->particles = {"Effects/FeedbackBurst"};
    // The haptics total is shared by all players, so later checks compare against this starting
    // value.
    const int haptics = Haptics::TotalCount();

    // With both switches off the scale punch, the colour flash and the particles still run, and
    // the call still counts in plays, which ends at 3.
    player->PlayFeedbacks({/*sound=*/false, /*vibration=*/false});
    Frames(3);
    EXPECT_GT(o->transform()->localScale().x, 1.01f);  // mid-punch
    EXPECT_GT(sr->color.r, 0.1f);                      // mid-flash
    EXPECT_EQ(player->soundsPlayed, 0);
    EXPECT_EQ(Haptics::TotalCount(), haptics);
    EXPECT_NE(level->sceneObject()->Find("FeedbackBurst"), nullptr);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(o->transform()->localScale().x, 1.0f);  // settled back
    EXPECT_EQ(sr->color, eng::Color::black());

    player->PlayFeedbacks({true, true});
    Frames(1);
    player->PlayFeedbacks({true, true});  // a play during a play starts over from the resting look
    Seconds(1.0f);
    // The second play began one frame into the first. Had it taken that half-punched scale as the
    // resting one, the scale would not return to 1.
    EXPECT_FLOAT_EQ(o->transform()->localScale().x, 1.0f);
    EXPECT_EQ(player->soundsPlayed, 2);
    EXPECT_EQ(Haptics::TotalCount(), haptics + 2);
    EXPECT_EQ(player->plays, 3);
}

TEST_F(OtherGimmicksTest, RobotEyeShowsInTheFirstClearedFrameAndNeverOnAFail) {
    for (bool cleared : {false, true}) {
        eng::SceneObject* robot = Object("Robot", {0, 0});
        eng::SceneObject* eye = engine->scene().CreateObject("Eye", robot);
        robot->AddComponent<LevelRobotEye>()->root = eye->transform();
        Frames(1);
        EXPECT_FALSE(eye->activeSelf());
        (cleared ? level->clearLevel : level->failLevel) = true;
        Frames(1);
        EXPECT_EQ(eye->activeSelf(), cleared);
        Seconds(2.0f);
        EXPECT_EQ(eye->activeSelf(), cleared);
        if (!cleared) {  // the next level
            // The failed flag stays set on the old level, so the cleared round needs a new one.
            level = BuildLevel();
            ASSERT_NE(level, nullptr);
            Frames(1);
        }
    }
}

}  // namespace
