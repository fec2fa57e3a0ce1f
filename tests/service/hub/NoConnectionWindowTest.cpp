// The connectivity notice: the version-text helpers, TryShow online and under the tolerance, and
// the whole cycle offline past the tolerance, opening with its animation and closing by itself
// once the network is back, through the template the hub creates.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "../hub/HubWorld.h"
#include "engine/content/Resources.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "service/hub/NoConnectionWindow.h"

namespace {

using hubtest::HubWorld;
using hubtest::LogLines;
using Zelto::NoConnectionWindow;

TEST(NoConnectionWindow, ExtractVersionNumberReadsThreeNumbers) {
    // Text between numbers is skipped whatever it holds, so "v10-beta.4" gives 10 and then 4 as
    // the minor number. A number too large for an int is clamped to 2147483647, and reading still
    // goes on to the 1 behind it.
    struct Case {
        const char* text;
        std::optional<int> major, minor, patch;
    } cases[] = {
        {"1.12.3", 1, 12, 3},
        {"ver2.0", 2, 0, std::nullopt},
        {"v10-beta.4", 10, 4, std::nullopt},
        {"", std::nullopt, std::nullopt, std::nullopt},
        {"99999999999.1", 2147483647, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        // Starting from -1 shows that the call clears what it cannot find: a part left untouched
        // would stay -1 and not match nullopt.
        std::optional<int> a = -1, b = -1, p = -1;
        NoConnectionWindow::ExtractVersionNumber(a, b, p, c.text);
        EXPECT_EQ(a, c.major) << c.text;
        EXPECT_EQ(b, c.minor) << c.text;
        EXPECT_EQ(p, c.patch) << c.text;
    }
    std::optional<int> n;
    // The returned position lies one past the character that ended the number: the digits are at 2
    // and 3, the "." at 4, the result is 5.
    EXPECT_EQ(NoConnectionWindow::ExtractNumber(n, "ab12.x", 0), 5);  // "ab", "12" and the "."
    EXPECT_EQ(n, 12);
    // No digits from index 1 on, so n must lose the 12 left by the call before.
    EXPECT_EQ(NoConnectionWindow::ExtractNumber(n, "abc", 1), 2);
    EXPECT_FALSE(n.has_value());
}

class NoConnection : public ::testing::Test {
protected:
    // The network source is replaced and forced offline before the hub starts, so every test
    // begins offline. The canvas is set before the window is created, and the 2 passed here is the
    // tolerance in seconds that the tests count against.
    void SetUp() override {
        w.engine->AddSystem<eng::Resources>(*w.engine);
        // A machine that is online unless forced off, whatever its own interfaces.
        w.platform->network() =
            eng::NetworkReachability([] { return eng::Reachability::ReachableViaLocalAreaNetwork; });
        w.platform->network().SetForcedOffline(true);
        w.platform->network().Refresh();
        w.Start();
        w.hub->canvasTransform = w.engine->scene().CreateObject("Canvas");
        w.hub->InitNoConnectionWindow(2);
        window = w.hub->noConnectionWindow.get();
        ASSERT_NE(window, nullptr);
    }
    HubWorld w;
    NoConnectionWindow* window = nullptr;
};

TEST_F(NoConnection, TryShowOnlineSaysNothingAndUnderTheToleranceOnlyLogs) {
    w.platform->network().SetForcedOffline(false);
    LogLines log;
    // 200 frames are 3.3 s, longer than the tolerance, yet time spent online must not count
    // towards it.
    w.Frames(200);
    EXPECT_FALSE(window->TryShow());
    EXPECT_FALSE(log.Has(eng::LogType::Log, "CheckConnection"));

    w.platform->network().SetForcedOffline(true);
    w.Frames(60);  // one second offline, tolerance two
    EXPECT_FALSE(window->TryShow());
    EXPECT_TRUE(log.Has(eng::LogType::Log, "CheckConnection : "));
    EXPECT_TRUE(log.Has(eng::LogType::Log, " <> 2"));
    EXPECT_FALSE(window->Visible());
}

TEST_F(NoConnection, OpensPastTheToleranceAndClosesByItselfWhenTheNetworkIsBack) {
    EXPECT_FALSE(window->Visible());
    w.Frames(150);  // 2.5 s offline
    bool done = false;
    // The coroutine takes its pointers as parameters, which are copied into its frame. Captures
    // would live in the temporary lambda and be gone at the first resume.
    w.hub->StartCoroutine([](NoConnectionWindow* win, bool* d) -> eng::Routine {
        eng::Routine wait = win->CoTryShow();
        co_yield std::move(wait);
        *d = true;
    }(window, &done));
    w.Frames(60);
    ASSERT_TRUE(window->Visible());
    EXPECT_FALSE(done);
    EXPECT_NEAR(window->animCurrent, 1.0f, 1e-3);
    EXPECT_NEAR(window->blackScreen->color.a, 0.5f, 1e-3);
    EXPECT_NEAR(window->frameTransform->transform()->localScale().x, 0.75f, 1e-3);
    EXPECT_EQ(window->text->text, "Can't load data\nCheck your connection");

    w.platform->network().SetForcedOffline(false);
    int frames = 0;
    // The limit of 120 frames makes a window that never closes fail the check on done instead of
    // hanging the test.
    while (!done && frames < 120) {
        w.Frames(1);
        ++frames;
    }
    EXPECT_TRUE(done);
    EXPECT_FALSE(window->Visible());
    EXPECT_GT(frames, 5) << "closed without its animation";
    // The closing value need only fall below 1/512, not reach zero exactly.
    EXPECT_LT(window->animCurrent, 0.001953125f);
}

// Plain Chinese shares the simplified text, while traditional Chinese falls back to English.
TEST(NoConnectionMessage, FollowsTheDeviceLanguage) {
    using L = eng::SystemLanguage;
    EXPECT_STREQ(NoConnectionWindow::MessageFor(L::ChineseSimplified), "读取数据失败\n请检查您的网络连接状态");
    EXPECT_STREQ(NoConnectionWindow::MessageFor(L::Chinese), "读取数据失败\n请检查您的网络连接状态");
    EXPECT_STREQ(NoConnectionWindow::MessageFor(L::Japanese), "データを読み込めません\n接続を確認してください");
    EXPECT_STREQ(NoConnectionWindow::MessageFor(L::ChineseTraditional), "Can't load data\nCheck your connection");
}

}  // namespace
