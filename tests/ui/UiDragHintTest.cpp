// The drag hint: its loop along a level's first authored drag, and when it shows — in a level that
// asks for it, until the first grab of the run, never again afterwards.
#include <gtest/gtest.h>

#include "level/GameWorld.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "level/LevelDragHint.h"
#include "level/LevelSolution.h"
#include "level/Player.h"
#include "ui/UiDragHint.h"

namespace {

SolutionDrag FirstDrag() {
    SolutionDrag d;
    d.press = {-2, -5};
    d.path = {{0, 0}, {3, 1}};
    d.duration = 1.5f;
    return d;
}

TEST(DragHintTimelineTest, TheFingerAppearsOnTheBodyTravelsThePathFadesAndLoops) {
    namespace tl = DragHintTimeline;
    const SolutionDrag d = FirstDrag();
    const float moveStart = tl::kFadeIn + tl::kRestAtPress;
    const float moveEnd = moveStart + tl::Travel(d);
    const float fadeEnd = moveEnd + tl::kRestAtEnd + tl::kFadeOut;
    struct Case {
        const char* name;
        float t;
        eng::Vector2 position;
        float alpha;
    } cases[] = {
        {"appearing on the body", 0, d.press, 0},
        {"resting on the body", moveStart, d.press, 1},
        {"half-way: the end of the first segment", (moveStart + moveEnd) / 2, d.path[0], 1},
        {"at the goal", moveEnd, d.path[1], 1},
        {"faded out at the goal", fadeEnd, d.path[1], 0},
        {"pausing unseen", tl::Loop(d) - 0.01f, d.path[1], 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DragHintPose pose = tl::At(d, c.t);
        EXPECT_NEAR(pose.position.x, c.position.x, 1e-3f);
        EXPECT_NEAR(pose.position.y, c.position.y, 1e-3f);
        EXPECT_NEAR(pose.alpha, c.alpha, 1e-3f);
        DragHintPose again = tl::At(d, c.t + 2 * tl::Loop(d));
        EXPECT_NEAR(again.position.x, pose.position.x, 1e-3f);
        EXPECT_NEAR(again.alpha, pose.alpha, 1e-3f);
    }
    SolutionDrag tap;  // a drag with no path stays on the press point
    tap.press = {1, 1};
    EXPECT_EQ(tl::At(tap, 1.0f).position, tap.press);
}

class UiDragHintTest : public leveltest::GameWorld {
protected:
    UiDragHintTest() {
        // At the scene's origin, unscaled: the hint's local points are screen points.
        eng::SceneObject* hintObject = engine->scene().CreateObject("DragHint");
        hintObject->AddComponent<eng::RectTransform>();
        hint = hintObject->AddComponent<UiDragHint>();
        finger = engine->scene().CreateObject("Finger", hintObject);
        finger->AddComponent<eng::RectTransform>();
        fingerImage = finger->AddComponent<eng::UiImage>();
        eng::SceneObject* trail = engine->scene().CreateObject("Trail", hintObject);
        trail->AddComponent<eng::RectTransform>();
        hint->_root = finger;
        hint->_trail = {trail->AddComponent<eng::UiImage>()};
        hint->Initialize();
    }
    // A level with a grabbable body on its first drag's press point; `asks` puts the switch on.
    Level* HintLevel(bool asks, bool solution = true) {
        Level* level = BuildLevel();
        if (!level) return nullptr;
        if (asks) level->sceneObject()->AddComponent<LevelDragHint>();
        if (solution) level->sceneObject()->AddComponent<LevelSolution>()->drags = {FirstDrag()};
        Body("Candy", FirstDrag().press, 10);
        return level;
    }
    // The level is left as the level loop leaves it: destroyed, no level until the next is built.
    void LeaveLevel() {
        if (Data::level) engine->scene().Destroy(Data::level->sceneObject());
        Data::level = nullptr;
        Frames(1);
    }
    bool FingerShown() const { return finger->activeSelf() && hint->showing(); }

    UiDragHint* hint = nullptr;
    eng::SceneObject* finger = nullptr;
    eng::UiImage* fingerImage = nullptr;
};

TEST_F(UiDragHintTest, OnlyALevelThatAsksAndHasADragShowsIt) {
    struct Case {
        bool asks, solution, shown;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "asks " << c.asks << ", solution " << c.solution);
        ASSERT_NE(HintLevel(c.asks, c.solution), nullptr);
        Seconds(0.5f);
        EXPECT_EQ(FingerShown(), c.shown);
        LeaveLevel();
        EXPECT_FALSE(FingerShown()) << "no level, no hint";
    }
}

TEST_F(UiDragHintTest, ShownFromTheStartUntilTheFirstGrabAndNeverInALaterLevel) {
    Level* level = HintLevel(true);
    ASSERT_NE(level, nullptr);
    Seconds(0.5f);  // faded in, resting on the body
    ASSERT_TRUE(FingerShown());
    eng::Vector2 onBody = ScreenOf(FirstDrag().press);
    EXPECT_NEAR(finger->transform()->localPosition().x, onBody.x, 1.0f);
    EXPECT_NEAR(finger->transform()->localPosition().y, onBody.y, 1.0f);

    Press({4, 6});  // empty space: nothing grabbed, the lesson goes on
    Release();
    Frames(1);
    EXPECT_TRUE(FingerShown());
    EXPECT_FALSE(hint->taught());

    Press(FirstDrag().press);
    ASSERT_TRUE(level->player->hand->holding());
    Frames(1);
    EXPECT_FALSE(FingerShown());
    EXPECT_TRUE(hint->taught());
    Release();
    Seconds(3.0f);
    EXPECT_FALSE(FingerShown()) << "released: gone for the rest of the level";

    LeaveLevel();
    ASSERT_NE(HintLevel(true), nullptr);
    Seconds(0.5f);
    EXPECT_FALSE(FingerShown()) << "the next hint level";
}

}  // namespace
