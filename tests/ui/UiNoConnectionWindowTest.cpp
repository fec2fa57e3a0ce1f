// The offline notice between levels, from its real template: it stays while the device has no
// network, keeps popping its content in, and ends one frame after the network is back.
#include <gtest/gtest.h>

#include "UiGameTestSupport.h"
#include "frame/ResourcesUtil.h"
#include "ui/UiNoConnectionWindow.h"

namespace {

// The probe reads this on each call, so a test can change the reported network after the platform
// has been built.
eng::Reachability probed = eng::Reachability::ReachableViaLocalAreaNetwork;

eng::PlatformOptions Offline() {
    eng::PlatformOptions o;
    o.offline = true;
    o.reachabilityProbe = [] { return probed; };
    return o;
}

class UiNoConnectionWindowTest : public ui_game_test::GameUiFixture {
protected:
    UiNoConnectionWindowTest() : GameUiFixture(Offline()) {
        // The variable outlives each test, and the reachability table ends on NotReachable, which
        // would otherwise carry over into a test run later in the same process.
        probed = eng::Reachability::ReachableViaLocalAreaNetwork;
    }
    void Open() {
        window =
            ResourcesUtil::Instantiate<UiNoConnectionWindow>(engine, "LevelUi/UiNoConnectionWindow", canvasObject);
        ASSERT_TRUE(window);
        root = window->sceneObject()->Find("Root");
        // Only stores the function; the routine advances with the engine.Frame() calls that
        // follow.
        stepper->start = [this] { return window->CoOpen(); };
    }
    float Scale() const { return root->transform()->localScale().x; }

    UiNoConnectionWindow* window = nullptr;
    eng::SceneObject* root = nullptr;
};

TEST_F(UiNoConnectionWindowTest, StaysWhileOfflineAndKeepsPoppingIn) {
    Open();
    int popIns = 0;
    float previous = 1.0f;
    for (int frame = 0; frame < 60 * 4; ++frame) {
        engine.Frame();
        // Counts only the fall through half size, so a pop-in with several small frames counts
        // once: scales of 1.0, 0.1, 0.3, 0.8 give one.
        if (Scale() < 0.5f && previous >= 0.5f) ++popIns;
        previous = Scale();
    }
    EXPECT_TRUE(stepper->running());
    // 240 frames at 60 a second are 4 s. A 1.2 s cycle starts near 0, 1.2, 2.4 and 3.6 s, which
    // makes four; three allows for the last start slipping past the end.
    EXPECT_GE(popIns, 3);  // a 0.2 s pop-in, then a 1 s pause, over and over
    EXPECT_LE(popIns, 4);
}

TEST_F(UiNoConnectionWindowTest, EndsOneFrameAfterTheNetworkIsBack) {
    Open();
    for (int i = 0; i < 30; ++i) engine.Frame();
    ASSERT_TRUE(stepper->running());

    platform->network().SetForcedOffline(false);
    engine.Frame();
    EXPECT_TRUE(stepper->running());
    engine.Frame();
    EXPECT_FALSE(stepper->running());
}

TEST_F(UiNoConnectionWindowTest, AWindowOpenedOnlineEndsAtItsSecondStep) {
    // The probe already reports a local network, so lifting the forced state is enough to be
    // online before the routine starts.
    platform->network().SetForcedOffline(false);
    Open();
    engine.Frame();
    EXPECT_TRUE(stepper->running());
    engine.Frame();
    EXPECT_FALSE(stepper->running());
    EXPECT_EQ(stepper->steps, 2);
}

TEST_F(UiNoConnectionWindowTest, HasErrorFollowsThePlatformsReachability) {
    struct Case {
        bool forcedOffline;
        eng::Reachability probe;
        bool error;
    };
    // Forced offline wins over a reachable probe; without it the probe decides, and carrier data
    // counts as a network too.
    const Case cases[] = {
        {true, eng::Reachability::ReachableViaLocalAreaNetwork, true},
        {false, eng::Reachability::ReachableViaLocalAreaNetwork, false},
        {false, eng::Reachability::ReachableViaCarrierDataNetwork, false},
        {false, eng::Reachability::NotReachable, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(eng::ReachabilityName(c.probe) + std::string(c.forcedOffline ? " forced offline" : ""));
        probed = c.probe;
        platform->network().SetForcedOffline(c.forcedOffline);
        platform->network().Refresh();
        EXPECT_EQ(UiNoConnectionWindow::HasError(), c.error);
    }
}

}  // namespace
