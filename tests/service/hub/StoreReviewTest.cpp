// The store review: the routine over the simulated review store (panel shown until clicked, then
// the launch finishes), failures from the settings logged and ending it normally, and the hub
// asking once, at the review threshold, instead of one interstitial.
#include <gtest/gtest.h>

#include "../hub/HubWorld.h"
#include "engine/content/Resources.h"
#include "sdk/ReviewStore.h"
#include "service/hub/StoreReview.h"

namespace {

using hubtest::HubWorld;
using hubtest::LogLines;

class Review : public ::testing::Test {
protected:
    // Called first by each test instead of SetUp, so that a test can choose its settings. The
    // store needs the dispatcher of the SDK system, which HubWorld has already built, and it is
    // added before the hub starts.
    void Boot(sdk::ReviewSettings settings = {}) {
        w.engine->AddSystem<eng::Resources>(*w.engine);
        store = &w.engine->AddSystem<sdk::ReviewStore>(*w.engine, settings, w.sdks->dispatcher());
        // The review request needs a network.
        w.platform->network() = eng::NetworkReachability([] { return eng::Reachability::ReachableViaLocalAreaNetwork; });
        w.platform->network().Refresh();
        w.Start();
    }
    // Runs frames until the flag turns true and returns how many it took. The flag is a reference
    // and is read again before each frame. An already true flag gives 0, and one that never turns
    // gives the limit, so a caller must compare the result with something smaller.
    int FramesUntil(const bool& flag, int limit = 200) {
        int n = 0;
        while (!flag && n < limit) {
            w.Frames(1);
            ++n;
        }
        return n;
    }
    HubWorld w;
    // Null until Boot(); the engine owns the store.
    sdk::ReviewStore* store = nullptr;
};

TEST_F(Review, ShowsThePanelUntilItIsClickedAndThenCompletes) {
    Boot();
    LogLines log;
    bool done = false;
    Zelto::StoreReview::RequestReview(*w.hub, [&] { done = true; });
    // The request and the launch have to get through within these 20 frames, after which the
    // routine waits on the open panel.
    w.Frames(20);
    ASSERT_NE(store->panel(), nullptr) << "no panel while the flow is open";
    EXPECT_FALSE(done);
    // Has() looks for a substring, so these texts must match the logged ones letter for letter.
    EXPECT_TRUE(log.Has(eng::LogType::Log, "CoAndroidReview: RequestReviewFlow()"));
    EXPECT_TRUE(log.Has(eng::LogType::Log, "CoAndroidReview: LauncheReviewFlow()"));
    // Stands for the player's click; without it the routine would stay waiting and done would
    // remain false.
    store->ClosePanel();
    EXPECT_LT(FramesUntil(done), 10);
    EXPECT_TRUE(done);
    EXPECT_TRUE(log.Has(eng::LogType::Log, "CoAndroidReview end : NoError"));
    EXPECT_EQ(store->requests(), 1);
    EXPECT_EQ(store->launches(), 1);
}

// Not built on the fixture, because each case needs its own engine with other store settings.
TEST(ReviewFailures, AreLoggedAndEndTheRoutine) {
    struct Case {
        sdk::ReviewErrorCode request, launch;
        const char* error;
        // A failed request ends the routine before any launch, hence 0. A failed launch was still
        // attempted, so the store counts 1.
        int launches;
    } cases[] = {
        {sdk::ReviewErrorCode::PlayStoreNotFound, sdk::ReviewErrorCode::NoError, "RequestReviewFlow Error: PlayStoreNotFound", 0},
        {sdk::ReviewErrorCode::NoError, sdk::ReviewErrorCode::ErrorLaunchingFlow, "LaunchReviewFlow Error: ErrorLaunchingFlow", 1},
    };
    for (const Case& c : cases) {
        HubWorld world;
        world.engine->AddSystem<eng::Resources>(*world.engine);
        sdk::ReviewSettings s;
        s.requestError = c.request;
        s.launchError = c.launch;
        auto& st = world.engine->AddSystem<sdk::ReviewStore>(*world.engine, s, world.sdks->dispatcher());
        world.platform->network() = eng::NetworkReachability([] { return eng::Reachability::ReachableViaLocalAreaNetwork; });
        world.platform->network().Refresh();
        world.Start();
        LogLines log;
        bool done = false;
        Zelto::StoreReview::RequestReview(*world.hub, [&] { done = true; });
        // Nobody closes a panel here: the routine must finish by itself within 30 frames, since
        // the callback runs after a failure too.
        world.Frames(30);
        EXPECT_TRUE(done) << c.error;
        EXPECT_TRUE(log.Has(eng::LogType::Error, c.error)) << c.error;
        EXPECT_EQ(st.launches(), c.launches) << c.error;
        EXPECT_EQ(st.panel(), nullptr) << c.error;
    }
}

TEST_F(Review, TheHubAsksOnceAtTheThresholdInsteadOfAnInterstitial) {
    Boot();
    // Plays one interstitial slot to its end and tells whether it ended within 100 frames. A
    // review panel is closed as soon as it appears, otherwise the slot would wait on it until the
    // limit.
    auto occasion = [&] {
        bool done = false;
        w.hub->StartCoroutine([](Zelto::HyperCasual::SystemService* hub, bool* d) -> eng::Routine {
            eng::Routine slot = hub->CoShowInterstitial();
            co_yield std::move(slot);
            *d = true;
        }(w.hub, &done));
        for (int i = 0; i < 100 && !done; ++i) {
            w.Frames(1);
            if (store->panel()) store->ClosePanel();
        }
        return done;
    };
    w.hub->saveData->totalPlayTime = 2399.0;
    ASSERT_TRUE(occasion());
    EXPECT_EQ(store->requests(), 0) << "asked below the threshold";
    // The threshold is inclusive: exactly 2400 seconds of play is enough, 2399 is not.
    w.hub->saveData->totalPlayTime = 2400.0;
    ASSERT_TRUE(occasion());
    EXPECT_EQ(store->launches(), 1);
    EXPECT_TRUE(w.hub->saveData->reviewRequested);
    // The flag must be on disk as well as in memory, so that a later launch does not ask again.
    EXPECT_EQ(w.StoredRecord()["reviewRequested"], true);
    // Play time is still at the threshold, so only the stored flag can hold back a second request.
    ASSERT_TRUE(occasion());
    EXPECT_EQ(store->requests(), 1) << "asked a second time";
    w.Frames(10);
    EXPECT_EQ(w.EventCount("ze_store_review"), 1);
}

// Errors give the full path with the "storeReview." prefix although the text passed in is only the
// section itself. An unknown error name, an unknown key and a negative frame count are all refused
// rather than ignored.
TEST(ReviewSettings, ReadsItsSectionAndNamesWhatIsWrong) {
    auto s = sdk::ReviewSettings::FromJson(R"({"requestError": "NetworkError", "launchLatencyFrames": 7})");
    ASSERT_TRUE(s) << s.error();
    EXPECT_EQ(s->requestError, sdk::ReviewErrorCode::NetworkError);
    EXPECT_EQ(s->launchLatencyFrames, 7);
    EXPECT_NE(sdk::ReviewSettings::FromJson(R"({"launchError": "Nope"})").error().find("storeReview.launchError"),
              std::string::npos);
    EXPECT_NE(sdk::ReviewSettings::FromJson(R"({"latency": 1})").error().find("unknown key \"storeReview.latency\""),
              std::string::npos);
    EXPECT_NE(sdk::ReviewSettings::FromJson(R"({"autoCloseFrames": -1})").error().find("storeReview.autoCloseFrames"),
              std::string::npos);
}

}  // namespace
