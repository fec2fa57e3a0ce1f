// The audio-ad mediation over two fake providers (Odeeo-like first, then Audiomob-like): the choice
// by eCPM and the Odeeo latch, the back-off, the one-ad block, test mode, pause and the events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeAudioAdProvider.h"
#include "audioads/AudioAdService.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

using audioadtest::FakeAudioAdProvider;
using Zelto::AudioAdManager::AudioAdService;

namespace {

// Drives the mediation service with hand-set fake providers, so each choice, wait and block
// follows from known values. TryShowAd is both the clock and the trigger: a call either uses up
// waiting time, is held by the one-ad block, or asks the providers and shows one. The retry timer,
// the miss count and the block count are shared by these paths, and the tests read or set them
// directly. Provider events travel back through the service, which changes that state, logs and
// raises its own events.
struct LogLines {
    std::vector<std::string> lines;
    // The handler captures this object's address, so the object must stay where it was built. The
    // connection is declared after the list and is therefore destroyed first.
    eng::Connection c = eng::Log::messageReceived().Connect([this](const eng::LogMessage& m) { lines.push_back(m.condition); });
    int Count(const std::string& needle) const {
        int n = 0;
        // Adds one per line that contains the text, however often the text occurs in it.
        for (auto& l : lines) n += l.find(needle) != std::string::npos;
        return n;
    }
};

// Installs two fakes with Odeeo first, an order that matters because ties go to the first
// provider. The service owns the fakes; the raw pointers let tests set availability and raise
// events.
class AudioAdServiceTest : public ::testing::Test {
protected:
    AudioAdServiceTest() {
        service = engine.scene().CreateObject("AudioAds")->AddComponent<AudioAdService>();
        auto o = std::make_unique<FakeAudioAdProvider>("Odeeo", true);
        auto a = std::make_unique<FakeAudioAdProvider>("Audiomob", false);
        odeeo = o.get();
        audiomob = a.get();
        std::vector<std::unique_ptr<Zelto::AudioAdManager::IAudioAdProvider>> list;
        list.push_back(std::move(o));
        list.push_back(std::move(a));
        service->SetProviders(std::move(list));
        service->Init(nullptr);
        _tried = service->OnAdTryShowEvent().Connect([this](const std::string& n) { tried.push_back(n); });
    }
    // Steps `seconds` of frames of `dt`.
    void Run(float seconds, float dt = 0.25f) {
        // The small tolerance stops rounding in the summed float time from adding a step: 4.9
        // seconds in steps of 0.1 gives 49 calls.
        for (float t = 0; t < seconds - 1e-4f; t += dt) service->TryShowAd(dt);
    }

    // Members are destroyed in reverse order, so the connection goes before the list it writes to,
    // and the engine goes last.
    eng::Engine engine;
    AudioAdService* service = nullptr;
    FakeAudioAdProvider* odeeo = nullptr;
    FakeAudioAdProvider* audiomob = nullptr;
    std::vector<std::string> tried;
    eng::Connection _tried;
};

TEST_F(AudioAdServiceTest, InitStartsBothProvidersInOrderAndLogsTheirCount) {
    // The real providers; none of their SDKs is in this engine.
    AudioAdService& fresh = *engine.scene().CreateObject("Fresh")->AddComponent<AudioAdService>();
    EXPECT_FALSE(fresh.IsInitialized);
    ASSERT_EQ(fresh.providers().size(), 2u);
    EXPECT_EQ(fresh.providers()[0]->Name(), "Odeeo");
    EXPECT_EQ(fresh.providers()[1]->Name(), "Audiomob");
    LogLines log;
    fresh.Init(nullptr);
    EXPECT_TRUE(fresh.IsInitialized);
    EXPECT_EQ(log.Count("[Audio Ads] Initialize 2 providers"), 1);
    // Providers that never became ready still answer: nothing available, nothing playing.
    fresh.TryShowAd(0.1f);
    EXPECT_EQ(fresh.showFailCount, 1);
    EXPECT_EQ(fresh.iconCountdown, 0);
    // The fixture's fake still points to the fixture's own service; starting a second service has
    // not changed that.
    EXPECT_EQ(odeeo->service, service);
}

TEST_F(AudioAdServiceTest, ChoosesTheHighestEcpmWithTiesToTheFirstAndOnlyAfterAnOdeeoAdWasAvailable) {
    struct Case {
        const char* name;
        bool odeeoAvailable;
        double odeeoEcpm;
        bool audiomobAvailable;
        double audiomobEcpm;
        // Whether an Odeeo ad had been available at some earlier attempt, which is what lets
        // Audiomob play alone.
        bool latchedBefore;
        const char* shown;  // "" for none
    };
    // An unavailable provider's eCPM does not count: in the fifth row Odeeo's 9.0 is ignored, and
    // without the latch Audiomob's 3.0 is not shown either. In the second row Odeeo is available,
    // so the latch is set in the same call and Audiomob wins with 3.01.
    const Case cases[] = {
        {"equal eCPM picks the first", true, 3.0, true, 3.0, false, "Odeeo"},
        {"higher Audiomob wins", true, 3.0, true, 3.01, false, "Audiomob"},
        {"Odeeo's -1 loses", true, -1.0, true, 0.5, false, "Audiomob"},
        {"higher Odeeo wins", true, 4.0, true, 3.0, true, "Odeeo"},
        {"Audiomob alone before any Odeeo ad", false, 9.0, true, 3.0, false, ""},
        {"Audiomob alone once Odeeo was available", false, 9.0, true, 3.0, true, "Audiomob"},
        {"nothing available", false, 3.0, false, 3.0, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One service runs all the cases, so its state is reset each time. A left-over retry timer
        // or block from the previous row would keep the next call from reaching the choice.
        service->isOdeeoAdAvailable = c.latchedBefore;
        service->retryTimer = 0;
        service->iconCountdown = 0;
        service->showFailCount = 0;
        odeeo->playing = audiomob->playing = false;
        odeeo->shows = audiomob->shows = 0;
        tried.clear();
        odeeo->available = c.odeeoAvailable;
        odeeo->ecpm = c.odeeoEcpm;
        audiomob->available = c.audiomobAvailable;
        audiomob->ecpm = c.audiomobEcpm;

        service->TryShowAd(0.016f);
        const std::string shown = c.shown;
        EXPECT_EQ(odeeo->shows, shown == "Odeeo" ? 1 : 0);
        EXPECT_EQ(audiomob->shows, shown == "Audiomob" ? 1 : 0);
        if (shown.empty()) {
            EXPECT_TRUE(tried.empty());
            EXPECT_EQ(service->iconCountdown, 0);
            // Holding Audiomob back for want of the latch counts as a miss, just like having no ad
            // at all, and starts the first wait of 5 seconds.
            EXPECT_EQ(service->showFailCount, 1);
            EXPECT_FLOAT_EQ(service->retryTimer, 5.0f);
        } else {
            EXPECT_EQ(tried, std::vector<std::string>{shown});
            EXPECT_EQ(service->iconCountdown, 1);
        }
        // The latch goes on when Odeeo has an ad, even if Audiomob wins, and a later attempt
        // without one does not clear it.
        EXPECT_EQ(service->isOdeeoAdAvailable, c.latchedBefore || c.odeeoAvailable);
    }
}

TEST_F(AudioAdServiceTest, MissesBackOffFiveTenUpToThirtySecondsAndTheLogSaysSo) {
    LogLines log;
    std::vector<float> attemptTimes;
    float t = 0;
    const float dt = 0.25f;
    while (attemptTimes.size() < 8) {
        // Providers are asked only when an attempt is really made, so a change in the query count
        // marks the attempt and the waiting frames stay invisible.
        int before = odeeo->availabilityQueries;
        service->TryShowAd(dt);
        if (odeeo->availabilityQueries != before) attemptTimes.push_back(t);
        t += dt;
    }
    std::vector<float> gaps;
    // The first attempt is at 0 and the next at 5.25: twenty calls of 0.25 use up the 5 seconds,
    // and the twenty-first asks again.
    for (size_t i = 1; i < attemptTimes.size(); ++i) gaps.push_back(attemptTimes[i] - attemptTimes[i - 1]);
    // The attempt's own frame ends the wait, so each gap is the delay plus that frame.
    const std::vector<float> want = {5.25f, 10.25f, 15.25f, 20.25f, 25.25f, 30.25f, 30.25f};
    ASSERT_EQ(gaps.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(gaps[i], want[i], 1e-3f) << i;
    for (int s : {5, 10, 15, 20, 25})
        EXPECT_EQ(log.Count("[Audio Ads] No available provider found, retrying in " + std::to_string(s) + " seconds"), 1);
    // Eight misses give waits of 5, 10, 15, 20, 25, 30, 30 and 30 seconds. The last is logged but
    // not measured, as the loop stops at the eighth attempt.
    EXPECT_EQ(log.Count("[Audio Ads] No available provider found, retrying in 30 seconds"), 3);
    EXPECT_EQ(log.Count("[Audio Ads] Available Provider Count: 0"), 8);

    // A show resets the misses: the next miss waits 5 s again.
    odeeo->available = true;
    odeeo->ecpm = 2;
    // Long enough to outlast the 30 seconds left from the eighth miss. The block then keeps the
    // count at one show.
    Run(31);
    ASSERT_EQ(odeeo->shows, 1);
    odeeo->show("Odeeo");
    EXPECT_EQ(service->showFailCount, 0);
}

TEST_F(AudioAdServiceTest, OneAdUntilAFullScreenAdHasClosedAndAPlayingAdKeepsTheBlock) {
    odeeo->available = true;
    odeeo->ecpm = 3;
    service->TryShowAd(0.016f);
    ASSERT_EQ(odeeo->shows, 1);
    odeeo->show("Odeeo");

    // However long, while the block holds nothing else starts, even after the ad has ended.
    Run(30);
    odeeo->playing = false;
    // Ten minutes in steps of one second: neither time nor the end of the ad releases the block,
    // only Countdown does.
    Run(600, 1.0f);
    EXPECT_EQ(odeeo->shows, 1);
    EXPECT_EQ(audiomob->shows, 0);

    // A full-screen ad closing while the next audio ad plays keeps the block.
    service->iconCountdown = 0;
    service->TryShowAd(0.016f);
    ASSERT_EQ(odeeo->shows, 2);
    // The audio ad is still playing, so this call must leave the count at 1.
    service->Countdown();
    EXPECT_EQ(service->iconCountdown, 1);
    Run(10);
    EXPECT_EQ(odeeo->shows, 2);

    // Once it has ended, the next close releases it and the next frame may start another.
    odeeo->playing = false;
    service->Countdown();
    EXPECT_EQ(service->iconCountdown, 0);
    service->TryShowAd(0.016f);
    EXPECT_EQ(odeeo->shows, 3);

    // The count may fall below 0; that blocks nothing.
    odeeo->playing = false;
    // The last show set the count to 1, so two calls take it to 0 and then -1. The next show still
    // starts, so only a count above 0 may block.
    service->Countdown();
    service->Countdown();
    EXPECT_EQ(service->iconCountdown, -1);
    service->TryShowAd(0.016f);
    EXPECT_EQ(odeeo->shows, 4);
}

TEST_F(AudioAdServiceTest, AFailedShowReleasesTheBlockButBacksOff) {
    LogLines log;
    std::vector<std::pair<std::string, std::string>> failures;
    eng::Connection c = service->OnAdShowFailedEvent().Connect(
        [&](const std::string& n, const std::string& r) { failures.emplace_back(n, r); });
    odeeo->available = true;
    service->TryShowAd(0.016f);
    // The fake is marked as stopped before the failure is raised, so no playing ad stands in the
    // way of releasing the block.
    odeeo->playing = false;
    odeeo->failed("Odeeo", "PlaybackFailed");
    EXPECT_EQ(service->iconCountdown, 0);
    EXPECT_EQ(service->showFailCount, 1);
    EXPECT_FLOAT_EQ(service->retryTimer, 5.0f);
    EXPECT_EQ(log.Count("[Audio Ads]Odeeo Show Failed: PlaybackFailed Retrying in : 5 seconds"), 1);
    EXPECT_EQ(failures, (std::vector<std::pair<std::string, std::string>>{{"Odeeo", "PlaybackFailed"}}));
    // 49 steps use up 4.9 of the 5 seconds, so no second show yet. The three steps after them
    // cover the remainder, possible rounding and the attempt itself.
    Run(4.9f, 0.1f);
    EXPECT_EQ(odeeo->shows, 1);
    Run(0.3f, 0.1f);
    EXPECT_EQ(odeeo->shows, 2);
}

TEST_F(AudioAdServiceTest, TestModeClearsBackOffAndBlockAndGivesEachProviderItsEcpm) {
    service->retryTimer = 20;
    service->iconCountdown = 1;
    service->showFailCount = 4;
    // The second argument goes to Odeeo and the third to Audiomob; swapping them would still
    // compile, which is why the two values differ.
    service->ToggleTestMode(true, 300, 200);
    EXPECT_EQ(service->retryTimer, 0.0f);
    EXPECT_EQ(service->iconCountdown, 0);
    EXPECT_EQ(service->showFailCount, 0);
    EXPECT_EQ(odeeo->testModes, (std::vector<std::pair<bool, double>>{{true, 300}}));
    EXPECT_EQ(audiomob->testModes, (std::vector<std::pair<bool, double>>{{true, 200}}));
    service->_odeeoTestECPM = 7;
    service->_audiomobTestECPM = 8;
    // Takes the eCPMs from the two fields set above and switches test mode on for both providers.
    service->Test();
    EXPECT_EQ(odeeo->testModes.back(), std::make_pair(true, 7.0));
    EXPECT_EQ(audiomob->testModes.back(), std::make_pair(true, 8.0));
}

TEST_F(AudioAdServiceTest, PauseReachesEveryProviderAndTheAppPauseOnlyOnceInitialised) {
    service->SetPause(true);
    service->SetPause(false);
    EXPECT_EQ(odeeo->pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(audiomob->pauses, (std::vector<bool>{true, false}));
    engine.scene().BroadcastApplicationPause(true);
    EXPECT_EQ(odeeo->pauses.back(), true);
    service->IsInitialized = false;
    engine.scene().BroadcastApplicationPause(false);
    // Two direct calls and one broadcast make three entries; the broadcast after the flag was
    // cleared must add none.
    EXPECT_EQ(odeeo->pauses.size(), 3u);
}

TEST_F(AudioAdServiceTest, ProviderEventsBecomeTheServicesEventsWithTheirLogLines) {
    LogLines log;
    std::vector<std::string> got;
    eng::Connection a = service->OnAdShowEvent().Connect([&](const std::string& n) { got.push_back("show " + n); });
    eng::Connection b = service->OnAdClickedEvent().Connect([&](const std::string& n) { got.push_back("click " + n); });
    eng::Connection d = service->OnAdPaidEvent().Connect([&](const std::string& n, const auto& i) {
        got.push_back("paid " + n + " " + i.ToString());
    });
    // These events are raised without a TryShowAd call before them, so passing them on does not
    // depend on the service having chosen the provider.
    audiomob->show("Audiomob");
    audiomob->clicked("Audiomob");
    audiomob->paid("Audiomob", Zelto::AudioAdManager::AudioAdImpressionData("Audiomob", "ad-1", "SkippableRectangle", 0.0025));
    EXPECT_EQ(got, (std::vector<std::string>{
                       "show Audiomob", "click Audiomob",
                       "paid Audiomob AdPlatform: AudioAdsMediation, AdSource: Audiomob, AdUnitName: ad-1, "
                       "AdFormat: SkippableRectangle, Revenue: 0.0025"}));
    EXPECT_EQ(log.Count("[Audio Ads] Audiomob Show Ad"), 1);
    EXPECT_EQ(log.Count("[Audio Ads] Audiomob Ad Clicked"), 1);
    EXPECT_EQ(log.Count("[Audio Ads] Audiomob Ad Paid: 0.0025 USD"), 1);
}

}  // namespace
