// The mediation start-up: one wrapper from any number of launchers, attribution start and revenue
// records, the banner with its header-bidding timeout, the engagement event, the attribution
// report of the hub, and its own interstitial routine.
#include "../AdWorld.h"

#include "sdk/MediationStandIn.h"

using namespace adtest;

namespace {

// The argument is pasted in after a comma, so it must hold at least one JSON member; an empty one
// would leave a trailing comma before the closing brace.
std::string Keys(const std::string& more) {
    return "{\"MaxSdkKey\": \"" + std::string(86, 'k') + "\", " + more + "}";
}

// Only the key is compared, and over the last load of every unit, so a match does not say which
// unit carried the extra.
bool HasExtra(const sdk::MediationStandIn& max, const std::string& key) {
    for (auto& u : max.units())
        for (auto& [k, v] : u.lastLoadExtras)
            if (k == key) return true;
    return false;
}

}  // namespace

TEST(ScalabilityAdWrapper, TwoLaunchersLeaveOneWrapper) {
    AdWorld w(QuickConfig());
    using Zelto::HyperCasual::ScalabilityAdWrapperLauncher;
    // Each launcher sits on an object of its own, so neither can find the other by looking at its
    // own object; the wrapper has to be found across the scene.
    w.engine->scene().CreateObject("LauncherA")->AddComponent<ScalabilityAdWrapperLauncher>();
    w.engine->scene().CreateObject("LauncherB")->AddComponent<ScalabilityAdWrapperLauncher>();
    w.Frames(2);
    int wrappers = 0;
    w.engine->scene().ForEachComponent([&](eng::Component& c) { wrappers += dynamic_cast<Zelto::ScalabilityAdWrapper*>(&c) ? 1 : 0; });
    EXPECT_EQ(wrappers, 1);
    // With a wrapper already in the scene, another launch must hand back that same one.
    EXPECT_EQ(ScalabilityAdWrapperLauncher::Launch(*w.engine), ScalabilityAdWrapperLauncher::FindWrapper(*w.engine));
    // The world's Start was never called here: launching the wrapper is enough to start
    // attribution.
    EXPECT_TRUE(w.sdks->attribution().started());
}

TEST(ScalabilityAdWrapper, BannerAfterItsBidOrAfterFiveSecondsWithoutHeaderBidding) {
    struct Case {
        std::string keys;
        sdk::HeaderBiddingSettings::Mode mode;
        const char* extra;  // on the banner's load
    };
    // A banner slot without an app id must end like a header-bidding SDK that never initialises:
    // the banner waits out the timeout and no bid is requested.
    const std::string noAppId = Keys(R"("MaxBannerAdUnitId": "00000000000000c1",
                                        "AmazonBannerSlotId": "00000000-fa4e-4000-8000-000000000003")");
    const Case cases[] = {
        {"", sdk::HeaderBiddingSettings::Mode::Succeed, "amazon_ad_response"},
        {"", sdk::HeaderBiddingSettings::Mode::Fail, "amazon_ad_error"},
        {"", sdk::HeaderBiddingSettings::Mode::NeverInitialize, "amazon_init_timeout"},
        {noAppId, sdk::HeaderBiddingSettings::Mode::Succeed, "amazon_init_timeout"},
    };
    for (const Case& c : cases) {
        sdk::SdkConfig config = QuickConfig();
        config.headerBidding.mode = c.mode;
        AdWorld w(config, c.keys);
        w.Start();
        SCOPED_TRACE(c.extra);
        if (std::string(c.extra) == "amazon_init_timeout") {
            // 5 s of fixed steps (0.02 s each); a frame of 0.02 s runs one.
            w.Frames(245, 0.02f);
            // 245 frames of 0.02 s make 4.9 s, just short of the timeout, so there must be no
            // banner yet; the next ten bring it to 5.1 s.
            EXPECT_FALSE(w.engine->scene().Find(sdk::MediationStandIn::kBannerOverlayName));
            w.Frames(10, 0.02f);
        } else {
            // About half a second, far below the five-second wait, so a banner seen now came from
            // the bid's answer, be it a success or an error.
            w.Frames(30);
        }
        eng::SceneObject* banner = w.engine->scene().Find(sdk::MediationStandIn::kBannerOverlayName);
        ASSERT_TRUE(banner);
        EXPECT_TRUE(banner->activeSelf());
        EXPECT_TRUE(HasExtra(w.max(), c.extra));
        eng::Color bg = w.max().bannerBackground();
        EXPECT_EQ(bg.r + bg.g + bg.b, 3.0f);
        EXPECT_FLOAT_EQ(bg.a, 0.8f);
        size_t bannerBids = 0;
        // The size and kind keep the interstitial's video bids out of the count.
        for (auto& r : w.sdks->headerBidding().requests())
            bannerBids += r.kind == sdk::BidRequest::Kind::Banner && r.width == 320 && r.height == 50 ? 1 : 0;
        EXPECT_EQ(bannerBids, std::string(c.extra) == "amazon_init_timeout" ? 0u : 1u);
    }
}

TEST(ScalabilityAdWrapper, EngagementEventEveryIntervalWithTheRemainderCarriedOver) {
    AdWorld w(QuickConfig(), Keys(R"("AdjustEngagementEventToken": "eng001")"));
    w.Start();
    w.wrapper->engagementEventInterval = 30.0f;
    // Clears what the start-up frames added, so that the frame counts below are exact.
    w.wrapper->time = 0.0f;
    auto engagements = [&] {
        int n = 0;
        for (auto& e : w.sdks->attribution().trackedEvents()) n += e.token() == "eng001" ? 1 : 0;
        return n;
    };
    // Raised above the steps used below, so that a frame of 0.5 or 0.7 s counts in full.
    w.engine->time.maximumDeltaTime = 1.0f;
    // 59 frames of 0.5 s give 29.5 s, under the interval of 30. The 60th reaches exactly 30 and
    // must fire, leaving 0, so the 0.7 s frame after it leaves 0.7 on the timer.
    w.Frames(59, 0.5f);
    EXPECT_EQ(engagements(), 0);
    w.Frames(1, 0.5f);
    EXPECT_EQ(engagements(), 1);
    w.Frames(1, 0.7f);
    EXPECT_NEAR(w.wrapper->time, 0.7f, 1e-4f);
    // The game's key set has no engagement token: nothing is sent, ever.
    AdWorld plain(QuickConfig());
    plain.Start();
    plain.Frames(100, 0.5f);
    for (auto& e : plain.sdks->attribution().trackedEvents()) EXPECT_EQ(e.token(), "");  // only the analytics mirror
}

TEST(ScalabilityAdWrapper, WithoutAnSdkKeyNothingStartsButAttribution) {
    AdWorld w(QuickConfig(), R"({"MaxInterstitialAdUnitId": "00000000000000a1"})");
    LogLines log;
    w.Start();
    w.Frames(60);
    EXPECT_EQ(log.Count("No MaxSDK Key. Iniialization Skipped."), 1);
    // The completion flag is also set when initialisation is skipped, so it means that waiting is
    // over, not that the SDK can be used.
    EXPECT_TRUE(w.wrapper->MaxSdkInitComplete());
    EXPECT_FALSE(w.max().IsInitialized());
    EXPECT_TRUE(w.sdks->attribution().started());
    EXPECT_FALSE(w.ad->adKeys);  // the ad service keeps waiting
    EXPECT_TRUE(w.sdks->analytics().events().empty());
}

TEST(ScalabilityAdWrapper, AttributionIsReportedOnceByTheHub) {
    sdk::SdkConfig config = QuickConfig();
    config.attribution.attributionDelayFrames = 20;
    config.attribution.attribution.costAmount = 0.25;
    config.attribution.attribution.campaign = "spring";
    AdWorld w(config);
    LogLines log;
    w.Start();
    // Asked before the attribution has arrived (it is 20 frames late), so the hub has to hold on
    // to the wrapper until there is something to report.
    w.hub->RequestAttributionEvents(w.wrapper);
    w.Frames(5);
    EXPECT_FALSE(w.wrapper->Attribution());
    ASSERT_TRUE(w.FramesUntil([&] { return w.wrapper->Attribution().has_value(); }, 200));
    w.Frames(2);
    EXPECT_EQ(w.EventCount("ze_attribution"), 1);
    w.Frames(10);
    EXPECT_EQ(w.EventCount("ze_attribution"), 1);
    // The hub has let go of the wrapper after reporting, and the ten further frames brought no
    // second event.
    EXPECT_FALSE(w.hub->scalabilityAdWrapperForAttribution);
    const sdk::AnalyticsRecord* e = w.Event("ze_attribution");
    ASSERT_TRUE(e);
    // The parameters follow the order of the info text, from the ad id at 0 through the campaign
    // at 3 to the cost amount at 9 and its currency at 10.
    ASSERT_EQ(e->parameters.size(), 11u);
    EXPECT_EQ(e->parameters[0].name, "attr_ad_id");
    EXPECT_EQ(std::get<std::string>(e->parameters[0].value), config.attribution.adId);
    EXPECT_EQ(std::get<std::string>(e->parameters[3].value), "spring");
    EXPECT_EQ(e->parameters[9].name, "attr_cost_amount");
    EXPECT_EQ(std::get<double>(e->parameters[9].value), 0.25);
    EXPECT_EQ(log.Count("[AttributeionInfo]\n\tAdId: " + config.attribution.adId + "\n"), 1);
    EXPECT_EQ(log.Count("\tCostAmount: 0.25\n\tCostCurrency: \n"), 1);
}

TEST(ScalabilityAdWrapper, AttributionInfoTextPrintsAMissingCostAsZero) {
    Zelto::AttributionInfo info;
    info.AdId = "id";
    info.Network = "Organic";
    // The text is compared whole, so a changed label, order or the space left after an empty field
    // fails here.
    EXPECT_EQ(info.ToString(),
              "[AttributeionInfo]\n\tAdId: id\n\tNetwork: Organic\n\tAdGroup: \n\tCampaign: \n\tCreative: \n"
              "\tClickLabel: \n\tTrackerName: \n\tTrackerToken: \n\tCostType: \n\tCostAmount: 0\n\tCostCurrency: \n");
}

TEST(ScalabilityAdWrapper, OwnInterstitialNeedsItsFlag) {
    AdWorld w(QuickConfig());
    w.Start();
    ASSERT_TRUE(w.FramesUntil([&] { return w.max().IsInterstitialReady("fa4e00000000a001"); }, 300));
    // Creating the routine runs none of its checks; the flag is looked at on the first Advance,
    // which is where the exception comes from.
    eng::Routine refused = w.wrapper->CoShowInterstitial();
    EXPECT_THROW(refused.Advance(), std::logic_error);
    EXPECT_FALSE(w.max().AdOnScreen());
    w.wrapper->showInterstitial = true;
    eng::Routine show = w.wrapper->CoShowInterstitial();
    // The first step alone puts the ad on screen and returns true because the routine still has to
    // wait for the close.
    EXPECT_TRUE(show.Advance());
    EXPECT_TRUE(w.wrapper->playingInterstitial);
    EXPECT_TRUE(w.max().AdOnScreen());
    ASSERT_TRUE(w.FramesUntil([&] { return w.max().CloseButtonShown(); }, 400));
    w.max().CloseAd();
    // The routine is not advanced again, so the playing flag must be cleared by the ad's closing
    // and not by a later step of the routine.
    ASSERT_TRUE(w.FramesUntil([&] { return !w.wrapper->playingInterstitial; }, 10));
}
