// The food gimmicks driven by real contacts and triggers: bodies are moved by hand and the physics
// runs its steps.
#include <gtest/gtest.h>

#include "../GameWorld.h"
#include "engine/physics2d/SliderJoint2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "level/LevelClearTrigger.h"
#include "level/LevelMarkers.h"
#include "level/gimmicks/LevelCandy.h"
#include "level/gimmicks/LevelItemCorn.h"
#include "level/gimmicks/LevelItemWatermelon.h"
#include "level/gimmicks/LevelItemWatermelonHuman.h"
#include "level/gimmicks/LevelKurumiAgo.h"
#include "level/gimmicks/LevelMusterd.h"

using namespace leveltest;

namespace {

// Puts food gimmicks into a freshly built rig level and lets physics callbacks drive them, with
// the test moving bodies and stepping time. Small gimmicks are assembled in code, while those that
// depend on a hierarchy are instantiated from JSON templates written by the test. Fields and
// components have to be set before the frame that starts a gimmick, and several gimmicks measure
// time from that start, so the frames and seconds spent earlier in a test are part of its timing.
// Results are read from the scene, such as child counts, active states and velocities, and from
// the level's own flags.
class FoodTest : public GameWorld {
protected:
    // A fatal failure here keeps GoogleTest from running the test body, so the tests use level
    // without checking it again.
    void SetUp() override {
        level = BuildLevel();
        ASSERT_NE(level, nullptr);
        Frames(1);
    }
    // A static box with a collider at `pos`.
    eng::SceneObject* Static(const std::string& name, eng::Vector2 pos, eng::Vector2 size = {1, 1}) {
        eng::SceneObject* o = Object(name, pos);
        o->AddComponent<eng::BoxCollider2D>()->size = size;
        return o;
    }
    // Moves the body into `to` and back out to `away`, a few frames each, so one contact begins.
    void Knock(eng::Rigidbody2D* body, eng::Vector2 to, eng::Vector2 away) {
        MoveTo(body, to);
        Frames(2);
        // Leaving ends the contact. A body that stayed in touch would not begin a new one at the
        // next Knock, and the gimmick would see nothing.
        MoveTo(body, away);
        Frames(2);
    }
    Level* level = nullptr;
};

TEST_F(FoodTest, CandyShrinksOnlyForSpringBodiesAndOnlyOncePerShrink) {
    eng::SceneObject* candyObj = Static("Candy", {0, 0});
    // At scale 1.5 the unit box reaches 0.75 from the centre, so a body brought to 0.9 overlaps
    // it.
    candyObj->transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
    auto* candy = candyObj->AddComponent<LevelCandy>();
    // The effect is an empty object that becomes a child of the candy, so the candy's child count
    // is the number of effects made.
    WriteContent("TestItems/Fx.json", R"({"name": "Fx"})");
    candy->effectTemplate = {"TestItems/Fx"};
    eng::Rigidbody2D* plain = Body("Plain", {3, 0});
    eng::Rigidbody2D* spring = Body("Spring", {-3, 0});
    // The spring joint is the sole difference in kind between the two bodies, and it is what lets
    // a touch shrink the candy.
    spring->sceneObject()->AddComponent<eng::SpringJoint2D>();
    Frames(1);

    Knock(plain, {0.9f, 0}, {3, 0});
    EXPECT_FLOAT_EQ(candy->scale(), 1.5f);
    EXPECT_EQ(candyObj->childCount(), 0u);  // no effect either

    Knock(spring, {-0.9f, 0}, {-3, 0});
    // One shrink takes off 0.1. scale() already gives the new size here, while the transform is
    // checked 0.6 seconds later, when the shrink has run out.
    EXPECT_FLOAT_EQ(candy->scale(), 1.4f);
    Knock(spring, {-0.9f, 0}, {-3, 0});  // while the first shrink runs: effect only
    EXPECT_FLOAT_EQ(candy->scale(), 1.4f);
    EXPECT_EQ(candyObj->childCount(), 2u);
    Seconds(0.6f);
    EXPECT_NEAR(candyObj->transform()->localScale().x, 1.4f, 1e-3);
    // With the 0.6 seconds above, 2.1 seconds have passed since the second touch, just beyond the
    // time at which its effect is hidden.
    Seconds(1.5f);  // effects are hidden two seconds after their touch, not destroyed
    ASSERT_EQ(candyObj->childCount(), 2u);
    EXPECT_FALSE(candyObj->GetChild(0)->activeSelf());
}

TEST_F(FoodTest, CandyClearsOnTheTouchThatFindsItSmallEnoughWhileTheLevelLoops) {
    eng::SceneObject* candyObj = Static("Candy", {0, 0});
    auto* candy = candyObj->AddComponent<LevelCandy>();
    WriteContent("TestItems/Fx.json", R"({"name": "Fx"})");
    candy->effectTemplate = {"TestItems/Fx"};
    eng::Rigidbody2D* spring = Body("Spring", {-3, 0});
    spring->sceneObject()->AddComponent<eng::SpringJoint2D>();
    // The scale each touch finds, whether the level loops, and whether that touch clears it.
    const struct {
        float scale;
        bool loops;
        bool clears;
    } touches[] = {{0.31f, true, false}, {0.3f, false, false}, {0.3f, true, true}};
    // The limit is tested against the size the touch finds, not the size it leaves: 0.31 does not
    // clear although that shrink ends at 0.21. The clearing case has to stay last, because
    // clearLevel is not reset between touches.
    for (const auto& t : touches) {
        level->loopLevel = t.loops;
        candyObj->transform()->SetLocalScale({t.scale, t.scale, t.scale});
        Frames(1);
        // At scale 0.3 the candy reaches only 0.15 from its centre, so the body has to come closer
        // than in the test above.
        Knock(spring, {-0.6f, 0}, {-3, 0});
        EXPECT_EQ(level->clearLevel, t.clears) << "scale " << t.scale << ", loops " << t.loops;
        Seconds(0.6f);  // the shrink ends before the next touch
    }
}

TEST_F(FoodTest, CornWaitsThenHopsThenPopsIntoPiecesThatCountOnce) {
    // Without gravity the cob and the pieces stay where they are put, so contact comes from MoveTo
    // alone and the velocities checked below come from the gimmick's impulses.
    WriteContent("TestItems/Corn.json", R"({"name": "CornItem", "components": [{"type": "LevelItemCorn"}],
      "children": [
        {"name": "Corn", "components": [{"type": "Rigidbody2D", "fields": {"gravityScale": 0}},
                                        {"type": "BoxCollider2D", "fields": {"size": [1, 0.5]}}]},
        {"name": "Popcorn", "children": [
          {"name": "A", "position": [-0.3, 0], "components": [{"type": "Rigidbody2D", "fields": {"gravityScale": 0, "mass": 50}},
                                                            {"type": "CircleCollider2D", "fields": {"radius": 0.1}}]},
          {"name": "B", "position": [0.3, 0], "components": [{"type": "Rigidbody2D", "fields": {"gravityScale": 0, "mass": 50}},
                                                           {"type": "CircleCollider2D", "fields": {"radius": 0.1}}]}]}]})");
    auto* corn = ResourcesUtil::Instantiate<LevelItemCorn>(*engine, "TestItems/Corn", level->sceneObject());
    ASSERT_NE(corn, nullptr);
    // The zone spans 4 units to every side and so holds both pieces from the moment they appear.
    eng::SceneObject* zoneObj = Trigger("Zone", {0, 0}, {8, 8});
    auto* zone = zoneObj->AddComponent<LevelClearTriggerCount>();
    zone->clearItemCount = 3;  // more than there are pieces: the count must stay at two
    Frames(1);
    eng::Rigidbody2D* cob = corn->corn().get();
    ASSERT_NE(cob, nullptr);
    // Not the pan: nothing.
    Static("Plate", {0, -0.5f}, {2, 0.5f});
    // The cob is 0.5 high, so its lower edge is at -0.3, slightly inside the plate, whose top is
    // at -0.25. The contact is real, and what rules it out is the object's name.
    MoveTo(cob, {0, -0.05f});
    Seconds(1.0f);
    EXPECT_EQ(corn->collisionCount(), 0);
    // On the pan, but within the first two seconds: contact time does not add up yet.
    engine->scene().Destroy(level->sceneObject()->Find("Plate"));
    // Same place and size as the plate, so the name Flypan is all that changes.
    Static("Flypan", {0, -0.5f}, {2, 0.5f});
    MoveTo(cob, {0, -0.05f});
    Seconds(0.8f);
    EXPECT_EQ(corn->collisionCount(), 0);
    // From two seconds on, half a second of contact makes the hop.
    int frames = FramesUntil([&] { return corn->collisionCount() == 1; }, 120);
    // About 1.8 seconds have gone by, which leaves 0.2 of the wait plus 0.5 of contact. That is
    // 0.7 seconds, or 42 frames at sixty a second, inside the accepted range.
    EXPECT_GE(frames, 36);
    EXPECT_LE(frames, 44);
    EXPECT_GT(cob->velocity().y, 0.0f);  // the hop impulse
    // The hop carried the cob off the pan and no gravity brings it back, so it is set down again
    // for the second stretch of contact.
    MoveTo(cob, {0, -0.05f});
    ASSERT_GT(FramesUntil([&] { return corn->collisionCount() == 2; }, 120), 0);
    EXPECT_FALSE(cob->sceneObject()->activeSelf());
    eng::SceneObject* popcorn = corn->sceneObject()->Find("Popcorn");
    ASSERT_TRUE(popcorn->activeSelf());
    auto* a = popcorn->Find("A")->GetComponent<eng::Rigidbody2D>();
    auto* b = popcorn->Find("B")->GetComponent<eng::Rigidbody2D>();
    // The template gives the pieces neither component; the corn adds both when it pops, which is
    // what makes them draggable and countable.
    EXPECT_TRUE(a->GetComponent<LevelClearItem>() && a->GetComponent<LevelDraggable>());
    EXPECT_NEAR(a->velocity().x, b->velocity().x, 1e-4);  // one shared impulse
    EXPECT_NEAR(a->velocity().y, b->velocity().y, 1e-4);
    // An impulse of at least 50 on a mass of 50 gives a speed of at least 1, and 0.9 leaves some
    // room. The masses must stay equal for the two velocities above to match.
    EXPECT_GT(a->velocity().y, 0.9f);  // >= 50 / 50
    Frames(20);
    EXPECT_EQ(level->clearItems.size(), 2u);  // each piece once
    EXPECT_EQ(corn->collisionCount(), 2);
}

TEST_F(FoodTest, WatermelonIgnoresTheKnifeInItsFirstSecondAndIsCutOnceAfter) {
    // The melon refers to its cut form by object name, and that form waits as an inactive sibling
    // carrying the same component but no next.
    WriteContent("TestItems/Melon.json", R"({"name": "Melons", "children": [
        {"name": "Melon", "components": [{"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}},
                                         {"type": "CircleCollider2D", "fields": {"radius": 0.5}},
                                         {"type": "LevelItemWatermelon", "fields": {"next": "Cut"}}]},
        {"name": "Cut", "active": false, "components": [{"type": "LevelItemWatermelon"}],
         "children": [{"name": "Half", "position": [0.2, 0],
                       "components": [{"type": "Rigidbody2D", "fields": {"gravityScale": 0}},
                                      {"type": "BoxCollider2D", "fields": {"size": [0.4, 0.8]}}]}]}]})");
    auto* root =
        ResourcesUtil::Instantiate<eng::SceneObject>(*engine, "TestItems/Melon", level->sceneObject());
    ASSERT_NE(root, nullptr);
    eng::SceneObject* melon = root->Find("Melon");
    eng::SceneObject* cut = root->Find("Cut");
    // Cut starts at the origin without rotation, so finding it at (1, 2) and 30 degrees later
    // shows that it took over the melon's pose.
    melon->transform()->SetPosition({1, 2, 0});
    melon->transform()->SetRotation(eng::Quaternion::Euler(0, 0, 30));
    eng::Rigidbody2D* knife = Body("KnifeSword", {4, 2});
    eng::Rigidbody2D* spoon = Body("Spoon", {-2, 2});
    Frames(1);

    Knock(knife, {1.8f, 2}, {4, 2});  // within the grace second
    EXPECT_TRUE(melon->activeSelf());
    Seconds(1.0f);
    Knock(spoon, {0.2f, 2}, {-2, 2});  // not the knife
    EXPECT_TRUE(melon->activeSelf());
    Knock(knife, {1.8f, 2}, {4, 2});
    EXPECT_FALSE(melon->activeSelf());
    ASSERT_TRUE(cut->activeSelf());
    EXPECT_NEAR(cut->transform()->position().x, 1, 1e-3);
    EXPECT_NEAR(cut->transform()->position().y, 2, 1e-3);
    EXPECT_NEAR(cut->transform()->eulerAngles().z, 30, 1e-2);
    // The effect hangs on the level because the melon is inactive by now. Exactly one means that
    // Cut, which has the same component, did not burst under the same stroke.
    int effects = 0;
    for (size_t i = 0; i < level->sceneObject()->childCount(); ++i)
        effects += level->sceneObject()->GetChild(i)->name() == "BloodExplosion" ? 1 : 0;
    EXPECT_EQ(effects, 1);
}

TEST_F(FoodTest, KnifeOnTheHumanMakesSparksAtTheContact) {
    eng::SceneObject* human = Static("Robot", {0, 0});
    human->AddComponent<LevelItemWatermelonHuman>();
    eng::Rigidbody2D* knife = Body("KnifeSword", {3, 0});
    eng::Rigidbody2D* spoon = Body("Spoon", {-3, 0});
    Frames(1);
    // Looks the effect up afresh on each call, since it does not exist until the knife has struck.
    auto sparks = [&] {
        eng::SceneObject* fx = level->sceneObject()->Find("SparkExplosion2D");
        return fx;
    };
    Knock(spoon, {-0.9f, 0}, {-3, 0});
    EXPECT_EQ(sparks(), nullptr);
    Knock(knife, {0.9f, 0}, {3, 0});
    eng::SceneObject* fx = sparks();
    ASSERT_NE(fx, nullptr);
    EXPECT_NEAR(fx->transform()->position().x, 0.5f, 0.1f);  // on the robot's right face
    // Only the axis is checked; the effect may face either way along the normal.
    EXPECT_NEAR(std::abs(fx->transform()->forward().x), 1.0f, 1e-3);  // along the contact normal
}

TEST_F(FoodTest, JawMotorCyclesAndIsLeftAloneWhenOff) {
    for (bool motor : {true, false}) {
        eng::Rigidbody2D* jaw = Body(motor ? "Jaw" : "StillJaw", {0, 3});
        auto* slider = jaw->sceneObject()->AddComponent<eng::SliderJoint2D>();
        // Start values that the cycle does not produce, so finding them unchanged after two
        // seconds shows that the switched-off motor was not written to.
        slider->motor = {1.5f, 7.0f};
        // Fields are set before the first frame, as a template sets them.
        auto* ago = jaw->sceneObject()->AddComponent<LevelKurumiAgo>();
        ago->slider = slider;
        ago->motor = motor;
        Frames(1);
        if (!motor) {
            Seconds(2.0f);
            EXPECT_EQ(slider->motor, (eng::JointMotor2D{1.5f, 7.0f}));
            continue;
        }
        EXPECT_EQ(slider->motor.motorSpeed, -10.0f);
        EXPECT_EQ(slider->motor.maxMotorTorque, std::numeric_limits<float>::max());
        // The samples fall at about 0, 0.3, 0.6 and 1.6 seconds and find speeds of -10, 10, 0 and
        // -10 again. They have to land inside the phases, so changing a phase's length means
        // moving them.
        Seconds(0.3f);
        EXPECT_EQ(slider->motor.motorSpeed, 10.0f);
        Seconds(0.3f);
        EXPECT_EQ(slider->motor, (eng::JointMotor2D{0.0f, 0.0f}));
        Seconds(1.0f);
        EXPECT_EQ(slider->motor.motorSpeed, -10.0f);  // and round again
    }
}

TEST_F(FoodTest, MustardAddsOneCopyPerBodyPartTrigger) {
    WriteContent("TestItems/Blob.json", R"({"name": "Blob"})");
    eng::SceneObject* mustardObj = Trigger("Mustard", {0, 0}, {2, 2});
    auto* mustard = mustardObj->AddComponent<LevelMusterd>();
    mustard->itemTemplate = {"TestItems/Blob"};
    mustard->position = {0.5f, 1, 0};
    // Two separate bodies with one name: the later counts show that the mustard remembers which
    // object has touched it, not which name.
    eng::Rigidbody2D* first = Body("bone_1_trigger", {4, 0}, 0, {0.4f, 0.4f});
    eng::Rigidbody2D* second = Body("bone_1_trigger", {-4, 0}, 0, {0.4f, 0.4f});
    eng::Rigidbody2D* other = Body("bone_2_trigger", {0, 4}, 0, {0.4f, 0.4f});
    Frames(1);
    Knock(first, {0, 0}, {4, 0});
    ASSERT_EQ(mustardObj->childCount(), 1u);
    // The configured position is an offset in the mustard's own space, so the copy moves along
    // with its parent.
    EXPECT_NEAR(mustardObj->GetChild(0)->transform()->localPosition().x, 0.5f, 1e-4);
    Knock(first, {0, 0}, {4, 0});  // the same trigger again
    Knock(other, {0, 0}, {0, 4});  // another name
    EXPECT_EQ(mustardObj->childCount(), 1u);
    // The same name as the first but another object, so this touch adds the second copy.
    Knock(second, {0, 0}, {-4, 0});
    EXPECT_EQ(mustardObj->childCount(), 2u);
}

}  // namespace
