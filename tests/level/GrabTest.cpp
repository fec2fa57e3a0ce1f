// The grab: which body a touch takes, what a grab does to the rig, the release, and the hand's line.
#include <gtest/gtest.h>

#include "GameWorld.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/render/Material.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "level/LevelMarkers.h"
#include "level/Player.h"
#include "sdk/Haptics.h"

using namespace leveltest;

namespace {

class GrabTest : public GameWorld {
protected:
    void SetUp() override {
        level = BuildLevel();
        ASSERT_NE(level, nullptr);
        ASSERT_TRUE(level->player && level->player->hand && level->player->hand->joint);
        joint = level->player->hand->joint.get();
        line = level->player->hand->line.get();
        ASSERT_NE(line, nullptr);
        Frames(1);
    }
    eng::Vector3 RigPosition() const { return level->player->transform()->position(); }

    Level* level = nullptr;
    eng::SpringJoint2D* joint = nullptr;
    eng::LineRenderer* line = nullptr;
};

// The ray from an orthographic camera is a point query: every body under the finger reports the
// same contact point, so the order of the hits decides nothing and must not matter.
TEST_F(GrabTest, GrabbableBodyBehindAnotherIsTakenWhateverTheHitOrder) {
    for (bool coverFirst : {true, false}) {
        SCOPED_TRACE(coverFirst ? "non-grabbable made first" : "grabbable made first");
        eng::Rigidbody2D* cover = nullptr;
        eng::Rigidbody2D* target = nullptr;
        if (coverFirst) cover = Body("Cover", {1, 2}, 0, {2, 2});
        target = Body("Target", {1.2f, 2.1f}, 12, {1, 1});
        if (!coverFirst) cover = Body("Cover", {1, 2}, 0, {2, 2});
        // Overlapping bodies would push each other apart; in levels such pairs ignore each other.
        eng::Physics2D::Of(*engine).IgnoreCollision(*cover->GetComponent<eng::Collider2D>(),
                                                   *target->GetComponent<eng::Collider2D>());
        Frames(1);

        Press({1.1f, 2.0f});
        EXPECT_EQ(joint->connectedBody.get(), target);
        EXPECT_NE(joint->connectedBody.get(), cover);
        Release();
        engine->scene().Destroy(cover->sceneObject());
        engine->scene().Destroy(target->sceneObject());
        Frames(1);
    }
}

// Through a perspective camera the 2D ray runs from the camera's (x, y) towards the touch and meets
// bodies on the way: the one whose contact point is nearest the touch point wins, not the ray's first.
TEST_F(GrabTest, PerspectiveRayTakesTheBodyUnderTheFingerNotOneOnTheWay) {
    camera->orthographic = false;
    eng::Rigidbody2D* onTheWay = Body("OnTheWay", {1.5f, 2.0f}, 10, {0.6f, 0.6f});
    eng::Rigidbody2D* under = Body("Under", {3.0f, 4.0f}, 10, {0.6f, 0.6f});
    Frames(1);
    Press({3.0f, 4.0f});
    EXPECT_EQ(joint->connectedBody.get(), under);
    EXPECT_NE(joint->connectedBody.get(), onTheWay);
    eng::Vector3 rig = RigPosition();
    EXPECT_NEAR(rig.x, 3.0f, 1e-2f);
    EXPECT_NEAR(rig.y, 4.0f, 1e-2f);
}

TEST_F(GrabTest, GrabMovesTheRigSetsTheAnchorsAndPlaysTheSoundAndTick) {
    eng::Rigidbody2D* candy = Body("Candy", {-1, -3}, 10);
    Frames(1);
    const int ticks = Haptics::Count(Haptics::Preset::Selection);

    Press({-0.8f, -2.9f});
    ASSERT_EQ(joint->connectedBody.get(), candy);
    eng::Vector3 rig = RigPosition();
    EXPECT_NEAR(rig.x, -0.8f, 1e-3f);
    EXPECT_NEAR(rig.y, -2.9f, 1e-3f);
    // The offset from the body's origin to the touch, in world space.
    EXPECT_NEAR(joint->connectedAnchor.x, 0.2f, 1e-3f);
    EXPECT_NEAR(joint->connectedAnchor.y, 0.1f, 1e-3f);
    EXPECT_NEAR(joint->anchor.x, 0.0f, 1e-6f);
    EXPECT_NEAR(joint->anchor.y, 0.0f, 1e-6f);
    EXPECT_TRUE(SePlaying("DragStart"));
    EXPECT_EQ(Haptics::Count(Haptics::Preset::Selection), ticks + 1);
}

TEST_F(GrabTest, LayerElevenWithoutMarkerIsNotGrabbedAndNothingHappens) {
    Body("Plank", {2, 3}, 11);
    Frames(1);
    const eng::Vector3 before = RigPosition();
    const int ticks = Haptics::TotalCount();

    Press({2, 3});
    EXPECT_EQ(joint->connectedBody.get(), nullptr);
    eng::Vector3 after = RigPosition();
    EXPECT_FLOAT_EQ(after.x, before.x);
    EXPECT_FLOAT_EQ(after.y, before.y);
    EXPECT_FALSE(SePlaying("DragStart"));
    EXPECT_EQ(Haptics::TotalCount(), ticks);
    EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(GrabTest, DraggableMarkerMakesAnyLayerGrabbable) {
    eng::Rigidbody2D* crate = Body("Crate", {0, 4}, 0);
    crate->sceneObject()->AddComponent<LevelDraggable>();
    Frames(1);
    Press({0, 4});
    EXPECT_EQ(joint->connectedBody.get(), crate);
}

TEST_F(GrabTest, SwitchesOffSilenceTheGrabButNotTheGrabItself) {
    Data::user.sound = false;
    Data::user.vibration = false;
    eng::Rigidbody2D* candy = Body("Candy", {0, 0}, 13);
    Frames(1);
    const int ticks = Haptics::TotalCount();
    Press({0, 0});
    EXPECT_EQ(joint->connectedBody.get(), candy);
    EXPECT_FALSE(SePlaying("DragStart"));
    EXPECT_EQ(Haptics::TotalCount(), ticks);
}

TEST_F(GrabTest, HandFollowsWhileHeldAndReleaseLetsGo) {
    eng::Rigidbody2D* candy = Body("Candy", {0, 0}, 10);
    Frames(1);
    Press({0, 0});
    ASSERT_EQ(joint->connectedBody.get(), candy);
    Drag({1.5f, 2.0f});
    eng::Vector3 hand = level->player->hand->transform()->position();
    EXPECT_NEAR(hand.x, 1.5f, 1e-3f);
    EXPECT_NEAR(hand.y, 2.0f, 1e-3f);
    // The spring pulls the held body after the hand.
    Seconds(1.0f);
    eng::Vector3 pulled = candy->transform()->position();
    EXPECT_GT(pulled.x, 0.75f);
    EXPECT_GT(pulled.y, 1.0f);

    Release();
    EXPECT_EQ(joint->connectedBody.get(), nullptr);
    // Let go, the hand no longer follows the pointer.
    Drag({-2, -2});
    hand = level->player->hand->transform()->position();
    EXPECT_NEAR(hand.x, 1.5f, 1e-3f);
}

TEST_F(GrabTest, LineHasNoPointsUntilAGrabThenRunsFromHandToTheBodysOrigin) {
    eng::Rigidbody2D* candy = Body("Candy", {1, -1}, 10, {1.6f, 1.6f});
    Frames(1);
    EXPECT_EQ(line->positionCount(), 0);

    Press({1.5f, -0.7f});
    ASSERT_EQ(joint->connectedBody.get(), candy);
    ASSERT_EQ(line->positionCount(), 2);
    eng::Vector3 hand = level->player->hand->transform()->position();
    eng::Vector3 body = candy->transform()->position();
    EXPECT_NEAR(line->GetPosition(0).x, hand.x, 1e-4f);
    EXPECT_NEAR(line->GetPosition(0).y, hand.y, 1e-4f);
    // The body's origin, not the touched spot.
    EXPECT_NEAR(line->GetPosition(1).x, body.x, 1e-4f);
    EXPECT_NEAR(line->GetPosition(1).y, body.y, 1e-4f);

    Release();
    EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(GrabTest, PressOnEmptySpaceChangesNothing) {
    Body("Candy", {3, 6}, 10);
    Frames(1);
    const eng::Vector3 before = RigPosition();
    Press({-3, -6});
    EXPECT_EQ(joint->connectedBody.get(), nullptr);
    EXPECT_FLOAT_EQ(RigPosition().x, before.x);
    EXPECT_FALSE(SePlaying("DragStart"));
}

// The line's colour and width come from the game's A/B values when the level starts.
using HandLineTest = GameWorld;

TEST_F(HandLineTest, ColourAndWidthFollowTheAbValues) {
    struct Case {
        const char* lineColor;
        float r, g, b, a;
    };
    const Case cases[] = {
        {"#FF00FF", 1, 0, 1, 1},
        {"#00FF0080", 0, 1, 0, 128.0f / 255.0f},  // alpha part: that transparency
        {"not a colour", 0, 0, 0, 0},             // unparsable: invisible
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lineColor);
        Data::abTest->lineColor = c.lineColor;
        Data::abTest->lineWidth = 0.25f;
        Level* level = BuildLevel();
        ASSERT_TRUE(level && level->player && level->player->hand && level->player->hand->line);
        eng::LineRenderer* line = level->player->hand->line.get();
        ASSERT_TRUE(line->sharedMaterial());
        eng::Color got = line->sharedMaterial()->color();
        EXPECT_NEAR(got.r, c.r, 1e-3f);
        EXPECT_NEAR(got.g, c.g, 1e-3f);
        EXPECT_NEAR(got.b, c.b, 1e-3f);
        EXPECT_NEAR(got.a, c.a, 1e-3f);
        EXPECT_FLOAT_EQ(line->startWidth, 0.25f);
        EXPECT_FLOAT_EQ(line->endWidth, 0.05f);  // the template's
        engine->scene().Destroy(level->sceneObject());
        Frames(1);
    }
}

// The hand's ring and dot read as a target when left on screen: they show only while a finger holds
// a body, wherever the hand was left.
TEST_F(GrabTest, TheHandsRingShowsOnlyWhileAFingerHoldsABody) {
    eng::SceneObject* hand = level->player->hand->sceneObject();
    auto* ring = hand->AddComponent<eng::SpriteRenderer>();
    auto* dot = engine->scene().CreateObject("Dot", hand)->AddComponent<eng::SpriteRenderer>();
    auto shown = [&] { return ring->enabled() && dot->enabled(); };
    auto hidden = [&] { return !ring->enabled() && !dot->enabled(); };
    Body("Target", {1, 2}, 10);
    Frames(1);
    EXPECT_TRUE(hidden()) << "at the start";

    Press({1, 2});
    EXPECT_TRUE(shown()) << "pressed on a body";
    Drag({2, 3});
    EXPECT_TRUE(shown()) << "dragging";
    Release();
    EXPECT_TRUE(hidden()) << "released";

    Press({-3, -5});
    EXPECT_TRUE(hidden()) << "pressed on empty space";
    Release();
}

}  // namespace
