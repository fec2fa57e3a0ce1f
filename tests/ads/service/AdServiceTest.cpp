// The ad service against the simulated mediation network: start-up (country, consent), the load
// cycle with its doubling retry delay, showing and waiting, the emergency next button, revenue
// events and header bidding on the first load.
#include "../AdWorld.h"

#include "sdk/MediationStandIn.h"

using namespace adtest;

namespace {

// The delays logged by "Interstitial Load Failed: n t=..." lines, in order.
std::vector<std::string> FailureLines(const LogLines& log) { return log.Starting("Interstitial Load Failed: "); }

std::string Text(const sdk::AnalyticsParameter& p) { return std::get<std::string>(p.value); }

// The first event `name` whose text parameter `index` is `value`.
const sdk::AnalyticsRecord* EventWith(const AdWorld& w, const std::string& name, size_t index, const std::string& value) {
    for (auto& e : w.sdks->analytics().events())
        if (e.name == name && e.parameters.size() > index &&
            std::holds_alternative<std::string>(e.parameters[index].value) && Text(e.parameters[index]) == value)
            return &e;
    return nullptr;
}

// A key set of the game's forms with the given unit ids (SDK key set, everything else empty).
std::string Keys(const std::string& more) {
    return "{\"MaxSdkKey\": \"" + std::string(86, 'k') + "\", " + more + "}";
}

// Shows the loaded interstitial and closes it with its close button.
void ShowAndClose(AdWorld& w) {
    bool done = false;
    w.ad->StartCoroutine(Track(w.hub->CoShowInterstitial(), &done));
    ASSERT_TRUE(w.FramesUntil([&] { return w.max().CloseButtonShown(); }, 400));
    w.max().CloseAd();
    ASSERT_TRUE(w.FramesUntil([&] { return done; }, 10));
}

}  // namespace

TEST(AdService, SevenFailuresWaitTwoToSixtyFourSecondsAndAFillResetsTheCount) {
    sdk::SdkConfig config = QuickConfig();
    config.mediation.interstitial.fillRate = 0.0;
    AdWorld w(config);
    LogLines log;
    w.Start();
    ASSERT_TRUE(w.FramesUntil([&] { return FailureLines(log).size() >= 7; }, 4000, 0.05f));
    const std::vector<std::string> expected = {
        "Interstitial Load Failed: 1 t=2",  "Interstitial Load Failed: 2 t=4",  "Interstitial Load Failed: 3 t=8",
        "Interstitial Load Failed: 4 t=16", "Interstitial Load Failed: 5 t=32", "Interstitial Load Failed: 6 t=64",
        "Interstitial Load Failed: 7 t=64"};
    EXPECT_EQ(FailureLines(log), expected);
    EXPECT_TRUE(w.ad->IsInterstitialQueued());

    // A slot now finds no ad: the event, and the slot ends at once without an ad playing.
    bool done = false;
    w.ad->StartCoroutine(Track(w.hub->CoShowInterstitial(), &done));
    w.Frames(2);
    EXPECT_TRUE(done);
    EXPECT_FALSE(w.hub->AdPlaying());
    EXPECT_FALSE(w.hub->LastAdShown());
    EXPECT_EQ(w.EventCount("ze_interstitial_not_ready"), 1);

    // Fill comes back: the next load fills, the poll finds it ready and the count starts again.
    w.max().settings().interstitial.fillRate = 1.0;
    w.ad->interstitial.loadTimer = AdService::kQueueNow;
    ASSERT_TRUE(w.FramesUntil([&] { return w.hub->InterstitialReady(); }, 200));
    EXPECT_EQ(w.ad->interstitial.loadFailCount, 0);
    w.max().settings().interstitial.fillRate = 0.0;
    ShowAndClose(w);
    size_t before = FailureLines(log).size();
    ASSERT_TRUE(w.FramesUntil([&] { return FailureLines(log).size() > before; }, 200));
    EXPECT_EQ(FailureLines(log).back(), "Interstitial Load Failed: 1 t=2");
}

TEST(AdService, WithoutANetworkEveryLoadIsTheFirstFailureAndWaitsTwoSeconds) {
    AdWorld w(QuickConfig());
    w.online = false;
    w.platform->network().Refresh();
    LogLines log;
    w.Start();
    w.Frames(60 * 9);
    std::vector<std::string> lines = FailureLines(log);
    ASSERT_GE(lines.size(), 5u);
    // (The start-up's own first load also fails once, through the SDK, early on.)
    for (size_t i = lines.size() - 3; i < lines.size(); ++i) EXPECT_EQ(lines[i], "Interstitial Load Failed: 1 t=2");
    EXPECT_EQ(log.Count("LoadInterstitial"), 0);  // nothing was asked of the network
}

TEST(AdService, AShownAdPlaysUntilItsCloseButtonAndPaysRevenue) {
    AdWorld w(QuickConfig());
    w.Start();
    ASSERT_TRUE(w.FramesUntil([&] { return w.hub->InterstitialReady(); }, 300));
    bool done = false;
    w.ad->StartCoroutine(Track(w.hub->CoShowInterstitial(), &done));
    w.Frames(3);
    EXPECT_TRUE(w.hub->AdPlaying());
    EXPECT_TRUE(w.max().AdOnScreen());
    const double playTime = w.hub->TotalPlayTime();
    // Before its countdown ends the ad has no close button; the hub counts no play time meanwhile.
    w.Frames(60);
    EXPECT_FALSE(w.max().CloseButtonShown());
    EXPECT_DOUBLE_EQ(w.hub->TotalPlayTime(), playTime);
    ASSERT_TRUE(w.FramesUntil([&] { return w.max().CloseButtonShown(); }, 400));
    EXPECT_FALSE(w.emergencyShown());  // 4 s countdown, 5 s emergency wait
    w.max().CloseAd();
    ASSERT_TRUE(w.FramesUntil([&] { return done; }, 10));
    EXPECT_FALSE(w.hub->AdPlaying());
    EXPECT_TRUE(w.hub->LastAdShown());
    EXPECT_TRUE(w.ad->IsInterstitialQueued());  // the next one is on its way

    const sdk::AnalyticsRecord* impression = EventWith(w, "ad_impression", 3, "INTER");
    ASSERT_TRUE(impression);
    std::vector<std::string> names;
    for (auto& p : impression->parameters) names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"}));
    EXPECT_EQ(Text(impression->parameters[0]), "AppLovin");
    EXPECT_EQ(Text(impression->parameters[2]), "fa4e00000000a001");
    EXPECT_EQ(Text(impression->parameters[3]), "INTER");
    EXPECT_GT(std::get<double>(impression->parameters[4].value), 0.0);
    EXPECT_EQ(Text(impression->parameters[5]), "USD");
    EXPECT_TRUE(EventWith(w, "ze_revenue", 0, "interstitial"));
    EXPECT_TRUE(EventWith(w, "ze_revenue", 0, "banner"));
    // The start-up forwards the same impression to attribution.
    bool recorded = false;
    for (auto& r : w.sdks->attribution().adRevenues())
        recorded = recorded || (r.adUnit == "fa4e00000000a001" && r.source == "applovin_max_sdk" && r.currency == "USD");
    EXPECT_TRUE(recorded);

    EXPECT_EQ(w.EventCount("ze_interstitial_not_ready"), 0);

    // The hub's debugger call reaches the SDK's overlay.
    w.hub->ShowMediationDebugger();
    EXPECT_TRUE(w.max().DebuggerShown());
}

TEST(AdService, AnAdThatNeverClosesShowsTheEmergencyButtonAfterFiveUnscaledSeconds) {
    sdk::SdkConfig config = QuickConfig();
    config.mediation.interstitial.neverCloseChance = 1.0;
    config.mediation.interstitial.closeAfterSeconds = 1.0;
    AdWorld w(config);
    w.Start();
    ASSERT_TRUE(w.FramesUntil([&] { return w.hub->InterstitialReady(); }, 300));
    w.engine->time.timeScale = 0.0f;  // the wait counts unscaled time
    bool done = false;
    w.ad->StartCoroutine(Track(w.hub->CoShowInterstitial(), &done));
    w.Frames(1);
    ASSERT_TRUE(w.FramesUntil([&] { return w.max().CloseButtonShown(); }, 200));
    w.max().CloseAd();  // the ad goes, its hidden callback never comes
    w.Frames(60 * 3);   // about 4 s after the show
    EXPECT_TRUE(w.hub->AdPlaying());
    EXPECT_FALSE(w.emergencyShown());
    w.Frames(60);
    EXPECT_TRUE(w.emergencyShown());
    EXPECT_FALSE(done);
    w.button->onClick();
    ASSERT_TRUE(w.FramesUntil([&] { return done; }, 3));
    EXPECT_FALSE(w.hub->AdPlaying());
    EXPECT_TRUE(w.hub->LastAdShown());
    EXPECT_FALSE(w.emergencyShown());
}

TEST(AdService, ShowingWhileAnAdPlaysIsIgnored) {
    AdWorld w(QuickConfig());
    w.Start();
    ASSERT_TRUE(w.FramesUntil([&] { return w.hub->InterstitialReady(); }, 300));
    bool first = false, second = false;
    w.ad->StartCoroutine(Track(w.hub->CoShowInterstitial(), &first));
    w.Frames(2);
    w.ad->StartCoroutine(Track(w.hub->CoShowInterstitial(), &second));
    w.Frames(2);
    EXPECT_TRUE(second);
    EXPECT_FALSE(first);
    EXPECT_TRUE(w.hub->AdPlaying());
    EXPECT_EQ(w.EventCount("ze_interstitial_not_ready"), 0);
}

TEST(AdService, CountryAndConsentFromTheSdkConfiguration) {
    struct Case {
        const char* country;
        bool consent;
        sdk::ConsentFlowUserGeography geography;
        bool china;
        bool gdprDialog;
    };
    using G = sdk::ConsentFlowUserGeography;
    const Case cases[] = {
        {"us", true, G::Gdpr, false, false},  // consent given: no dialog whatever the region
        {"cn", true, G::Other, true, false},
        {"People's Republic of CHINA", true, G::Other, true, false},
        {"de", false, G::Gdpr, false, true},
        {"de", false, G::Other, false, false},
        {"de", false, G::Unknown, false, false},
    };
    for (const Case& c : cases) {
        sdk::SdkConfig config = QuickConfig();
        config.mediation.countryCode = c.country;
        config.mediation.hasUserConsent = c.consent;
        config.mediation.consentGeography = c.geography;
        AdWorld w(config);
        LogLines log;
        w.Start();
        w.hub->OnLevelStart(true);
        w.Frames(20);
        SCOPED_TRACE(c.country);
        EXPECT_EQ(w.ad->IsInChina(), c.china);
        EXPECT_EQ(w.ad->NeedGdprDialog(), c.gdprDialog);
        // Analytics starts once the ad service has started, with its China flag.
        EXPECT_EQ(log.Count("FirebaseManager() IsInChina() == true. skip all."), c.china ? 1 : 0);
        EXPECT_EQ(w.sdks->analytics().events().empty(), c.china);
        EXPECT_EQ(log.Count("ConsentDialogState: "), c.consent ? 0 : 1);
    }
}

TEST(AdService, AnalyticsWaitsForTheMediationSdk) {
    sdk::SdkConfig config = QuickConfig();
    config.mediation.initDelayFrames = 120;
    AdWorld w(config);
    w.Start();
    w.hub->OnLevelStart(true);
    w.Frames(100);
    EXPECT_TRUE(w.sdks->analytics().events().empty());
    EXPECT_FALSE(w.ad->adKeys);
    w.Frames(40);
    EXPECT_TRUE(w.ad->adKeys);
    EXPECT_EQ(w.sdks->analytics().events().size(), 1u);  // the queued level_start
}

TEST(AdService, ARevenueOfZeroIsAnImpressionWithoutRevenueEventButStillAnAttributionRecord) {
    sdk::SdkConfig config = QuickConfig();
    config.mediation.interstitial.ecpmMedian = 0.0;
    config.mediation.banner.ecpmMedian = 0.0;
    AdWorld w(config);
    w.Start();
    ASSERT_TRUE(w.FramesUntil([&] { return w.hub->InterstitialReady(); }, 300));
    bool done = false;
    w.ad->StartCoroutine(Track(w.hub->CoShowInterstitial(), &done));
    ASSERT_TRUE(w.FramesUntil([&] { return w.EventCount("ad_impression") >= 2; }, 100));  // banner and interstitial
    EXPECT_EQ(w.EventCount("ze_revenue"), 0);
    int zero = 0;
    for (auto& r : w.sdks->attribution().adRevenues()) zero += r.revenue == 0.0 ? 1 : 0;
    EXPECT_GE(zero, 2);
}

TEST(AdService, AQueuedRewardedLoadHoldsTheInterstitialCountdown) {
    const std::string keys =
        Keys(R"("MaxInterstitialAdUnitId": "00000000000000a1", "MaxRewardedAdUnitId": "00000000000000b1")");
    AdWorld w(QuickConfig(), keys);
    w.Start();
    ASSERT_TRUE(w.FramesUntil([&] { return w.ad->adKeys != nullptr; }, 30));
    w.ad->interstitial.loadTimer = 2.0f;
    w.ad->rewarded.loadTimer = 1.0f;
    w.Frames(30);  // half a second
    EXPECT_FLOAT_EQ(w.ad->interstitial.loadTimer, 2.0f);
    EXPECT_NEAR(w.ad->rewarded.loadTimer, 0.5f, 0.02f);
    // The rewarded load goes out and stays in flight (Loading), still holding the interstitial.
    w.Frames(31);
    EXPECT_TRUE(w.ad->IsRewardedLoading());
    EXPECT_FLOAT_EQ(w.ad->interstitial.loadTimer, 2.0f);
    ASSERT_TRUE(w.FramesUntil([&] { return w.hub->RewardedReady(); }, 200));
    w.Frames(30);
    EXPECT_LT(w.ad->interstitial.loadTimer, 2.0f);

    // LoadRewarded on a ready ad changes nothing; on an idle one it queues a load now.
    w.hub->LoadRewarded();
    EXPECT_TRUE(w.hub->RewardedReady());
    w.ad->rewarded.loadTimer = AdService::kIdle;
    w.hub->LoadRewarded();
    EXPECT_FLOAT_EQ(w.ad->rewarded.loadTimer, AdService::kQueueNow);
}

TEST(AdService, OnlyTheFirstLoadGoesThroughHeaderBiddingAndOnlyWithTheSlotSet) {
    struct Case {
        std::string keys;
        sdk::HeaderBiddingSettings::Mode mode;
        size_t videoBids;
        const char* extra;
    };
    const std::string withSlot;  // the game's key set has the interstitial slot
    const std::string noSlot =
        Keys(R"("MaxInterstitialAdUnitId": "00000000000000a1", "AmazonAppId": "00000000-fa4e-4000-8000-000000000001")");
    const Case cases[] = {
        {withSlot, sdk::HeaderBiddingSettings::Mode::Succeed, 1, "amazon_ad_response"},
        {withSlot, sdk::HeaderBiddingSettings::Mode::Fail, 1, "amazon_ad_error"},
        {noSlot, sdk::HeaderBiddingSettings::Mode::Succeed, 0, nullptr},
    };
    for (const Case& c : cases) {
        sdk::SdkConfig config = QuickConfig();
        config.headerBidding.mode = c.mode;
        AdWorld w(config, c.keys);
        w.Start();
        ASSERT_TRUE(w.FramesUntil([&] { return w.hub->InterstitialReady(); }, 300));
        // Show and close one ad so that a second load runs.
        ShowAndClose(w);
        ASSERT_TRUE(w.FramesUntil([&] { return w.hub->InterstitialReady(); }, 300));
        size_t video = 0;
        for (auto& r : w.sdks->headerBidding().requests())
            if (r.kind == sdk::BidRequest::Kind::Video) {
                ++video;
                EXPECT_EQ(r.width, 320);
                EXPECT_EQ(r.height, 480);
                EXPECT_EQ(r.slotId, "00000000-fa4e-4000-8000-000000000002");
            }
        EXPECT_EQ(video, c.videoBids);
        EXPECT_FALSE(w.ad->interstitial.isFirstLoad != (c.videoBids == 0));
        if (c.extra) {
            bool found = false;
            for (auto& u : w.max().units())
                for (auto& [k, v] : u.lastLoadExtras) found = found || k == c.extra;
            // The bid's answer rides on the first load after it, beside the start-up's own load.
            for (auto& u : w.max().units())
                for (auto& [k, v] : u.localExtras) found = found || k == c.extra;
            EXPECT_TRUE(found) << c.extra;
        }
    }
}

TEST(AdService, ConversionValue) {
    struct Case {
        int interstitials, rewarded, value;
    };
    const Case cases[] = {{0, 0, 0}, {3, 0, 3}, {0, 1, 1}, {0, 2, 3}, {1, 3, 5}, {10, 10, 24}, {60, 5, 63}, {100, 0, 63}};
    for (const Case& c : cases)
        EXPECT_EQ(AdService::CalcConversionValue(c.interstitials, c.rewarded), c.value)
            << c.interstitials << " " << c.rewarded;
}

TEST(AdService, ARewardedAdLoadsOnRequestPaysAndWaitsForTheNextRequest) {
    const std::string keys =
        Keys(R"("MaxInterstitialAdUnitId": "00000000000000a1", "MaxRewardedAdUnitId": "00000000000000b1")");
    AdWorld w(QuickConfig(), keys);
    w.Start();
    w.Frames(120);
    EXPECT_FLOAT_EQ(w.ad->rewarded.loadTimer, AdService::kIdle);  // nothing loads it unasked
    w.hub->LoadRewarded();
    ASSERT_TRUE(w.FramesUntil([&] { return w.hub->RewardedReady(); }, 200));
    bool done = false;
    w.ad->StartCoroutine(Track(w.hub->CoShowRewarded(), &done));
    ASSERT_TRUE(w.FramesUntil([&] { return w.max().CloseButtonShown(); }, 400));
    EXPECT_TRUE(w.hub->AdPlaying());
    w.max().CloseAd();
    ASSERT_TRUE(w.FramesUntil([&] { return done; }, 10));
    EXPECT_TRUE(w.hub->LastRewardedReceived());
    EXPECT_TRUE(w.hub->LastAdShown());
    EXPECT_FLOAT_EQ(w.ad->rewarded.loadTimer, AdService::kIdle);  // paid out: the next load waits for a request
    EXPECT_TRUE(EventWith(w, "ze_revenue", 0, "rewarded"));
    EXPECT_TRUE(EventWith(w, "ad_impression", 3, "REWARDED"));
}
