// What the level asks of the screens it is handed: where its HUD goes, its header text, and the
// clear and fail screens, stepped in the frames of the end sequence (play goes on under the clear
// screen; the record changes only once the screen has ended).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameWorld.h"
#include "level/LevelHud.h"
#include "level/LevelScreens.h"

using namespace leveltest;

namespace {

// Screens that record what the level asks; each end screen stays up for `screenFrames` steps.
class FakeScreens final : public LevelScreens {
public:
    eng::SceneObject* hudRoot = nullptr;
    int screenFrames = 3;
    std::vector<std::string> calls;
    int screenSteps = 0;

    eng::SceneObject* HudRoot() const override { return hudRoot; }
    void SetHeader(const std::string& message) override { calls.push_back("header:" + message); }
    eng::Routine CoClearLevel() override { return CoScreen("clear"); }
    eng::Routine CoFailLevel() override { return CoScreen("fail"); }
    eng::Routine CoSettingWindow() override { return CoScreen("settings"); }
    eng::Transform* HeaderBottom() const override { return nullptr; }

private:
    eng::Routine CoScreen(std::string name) {
        calls.push_back(name);
        for (int i = 0; i < screenFrames; ++i) {
            ++screenSteps;
            co_yield nullptr;
        }
        calls.push_back(name + " ended");
    }
};

class LevelScreensTest : public GameWorld {
protected:
    LevelScreensTest() {
        eng::SceneObject* obj = engine->scene().CreateObject("Screens");
        screens = obj->AddComponent<FakeScreens>();
        screens->hudRoot = engine->scene().CreateObject("HudRoot");
        Data::game->ui = screens;
    }
    FakeScreens* screens = nullptr;
};

TEST_F(LevelScreensTest, TheHudGoesUnderTheScreensHudRootAndTheHeaderIsTheLevels) {
    Level* level = BuildLevel();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->ui);
    EXPECT_EQ(level->ui->sceneObject()->parent(), screens->hudRoot);
    EXPECT_EQ(screens->calls, (std::vector<std::string>{"header:Test rig"}));
}

TEST_F(LevelScreensTest, EndScreensRunInTheEndSequenceAndTheRecordChangesAfterThem) {
    struct Case {
        const char* name;
        bool clear;
        int levelAfter;
    };
    for (const Case& c : {Case{"clear", true, 2}, Case{"fail", false, 1}}) {
        SCOPED_TRACE(c.name);
        Data::user.level = 1;
        screens->calls.clear();
        screens->screenSteps = 0;
        Level* level = BuildLevel();
        ASSERT_NE(level, nullptr);
        screens->calls.clear();
        (c.clear ? level->clearLevel : level->failLevel) = true;
        Frames(1);
        EXPECT_EQ(screens->calls, (std::vector<std::string>{c.name}));
        EXPECT_FALSE(level->loopLevel);
        EXPECT_EQ(Data::user.level, 1) << "the record waits for the screen";
        Frames(screens->screenFrames);
        EXPECT_EQ(screens->calls, (std::vector<std::string>{c.name, std::string(c.name) + " ended"}));
        EXPECT_EQ(screens->screenSteps, screens->screenFrames);
        EXPECT_FALSE(LevelRunning());
        EXPECT_EQ(Data::user.level, c.levelAfter);
        engine->scene().Destroy(level->sceneObject());
        Frames(1);
    }
}

}  // namespace
