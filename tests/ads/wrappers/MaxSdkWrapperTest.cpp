// The two ad-unit wrappers: over the mediation SDK (its stand-in) and the dummy with its overlay.
#include "../AdWorld.h"

#include "ads/MaxSdkWrapper.h"
#include "ads/MaxSdkWrapperDummy.h"
#include "engine/ui/UiImage.h"

using namespace adtest;
using Zelto::MaxSdkWrapper;
using Zelto::MaxSdkWrapperBase;
using Zelto::MaxSdkWrapperDummy;

namespace {

// Revenue amounts are stored, not counted, so a test can tell a payment of 0 from no payment at
// all.
struct Counts {
    int loadFailed = 0, displayed = 0, hidden = 0, failedToDisplay = 0, rewards = 0, rewardedHidden = 0,
        rewardedDisplayed = 0, rewardedFailedToDisplay = 0;
    std::vector<double> revenues;
};

// The lambdas keep a reference to n, so the Counts must outlive each wrapper given this table; the
// tests declare it before the wrapper for that reason.
MaxSdkWrapperBase::Callbacks Table(Counts& n) {
    MaxSdkWrapperBase::Callbacks c;
    c.OnInterstitialLoadFailed = [&n] { ++n.loadFailed; };
    c.OnInterstitialDisplayed = [&n] { ++n.displayed; };
    c.OnInterstitialHidden = [&n] { ++n.hidden; };
    c.OnInterstitialFailedToDisplay = [&n] { ++n.failedToDisplay; };
    c.OnInterstitialRevenuePaid = [&n](double r) { n.revenues.push_back(r); };
    c.OnRewardedReceivedReward = [&n] { ++n.rewards; };
    c.OnRewardedHidden = [&n] { ++n.rewardedHidden; };
    c.OnRewardedDisplayed = [&n] { ++n.rewardedDisplayed; };
    c.OnRewardedFailedToDisplay = [&n] { ++n.rewardedFailedToDisplay; };
    return c;
}

}  // namespace

TEST(MaxSdkWrapper, OverTheSdk) {
    sdk::SdkConfig config = QuickConfig();
    config.mediation.consentGeography = sdk::ConsentFlowUserGeography::Gdpr;
    config.mediation.hasUserConsent = false;
    config.mediation.interstitial.ecpmMedian = 0.0;  // revenue 0 is not passed on
    AdWorld w(config);
    LogLines log;
    Counts n;
    MaxSdkWrapper wrapper(Table(n), "key", "00000000000000a1", "", "00000000000000c1", &w.max());
    // Readiness comes only as frames run, so it is false straight after construction and true five
    // frames later.
    EXPECT_FALSE(wrapper.SdkReady());
    w.Frames(5);
    ASSERT_TRUE(wrapper.SdkReady());
    EXPECT_EQ(wrapper.NeedsGdprConsent(), std::optional<bool>(true));
    EXPECT_EQ(log.Count("MaxSdkBase.ConsentDialogState= Gdpr"), 1);

    wrapper.ShowInterstitial();  // nothing set up yet: reported as a failed load
    EXPECT_EQ(n.loadFailed, 1);
    wrapper.Start();
    // The config starts with consent false, so reading true here shows that Start passed it to the
    // SDK.
    EXPECT_TRUE(w.max().HasUserConsent());
    EXPECT_EQ(log.Count("MaxSdkWrapper.Start() : MaxSdk.SetHasUserConsent(true)"), 1);
    EXPECT_TRUE(wrapper.interstitialInitialized);
    EXPECT_FALSE(wrapper.rewardedInitialized);
    // StartBanner returns false although the banner overlay is active, so its result does not tell
    // whether a banner is on screen.
    EXPECT_FALSE(wrapper.StartBanner());
    EXPECT_TRUE(w.engine->scene().Find(sdk::MediationStandIn::kBannerOverlayName)->activeSelf());

    wrapper.LoadInterstitial();
    // Loading finishes over several frames, so readiness is polled with a limit of 100 frames;
    // ASSERT stops the test rather than showing an ad that never loaded.
    ASSERT_TRUE(w.FramesUntil([&] { return wrapper.InterstitialReady(); }, 100));
    wrapper.ShowInterstitial();
    EXPECT_EQ(log.Count("MaxSdk.ShowInterstitial"), 1);
    ASSERT_TRUE(w.FramesUntil([&] { return w.max().CloseButtonShown(); }, 400));
    w.max().CloseAd();
    ASSERT_TRUE(w.FramesUntil([&] { return n.hidden == 1; }, 10));
    EXPECT_EQ(n.displayed, 1);
    // A passed-on revenue of 0 would leave one element here, so an empty list proves that the
    // callback was not called.
    EXPECT_TRUE(n.revenues.empty());
}

TEST(MaxSdkWrapper, AnEmptyKeyLeavesTheSdkAlone) {
    AdWorld w(QuickConfig());
    LogLines log;
    Counts n;
    MaxSdkWrapper wrapper(Table(n), "", "00000000000000a1", "", "", &w.max());
    EXPECT_EQ(log.Count("MaxSdkWrapper: key is empty."), 1);
    // SdkReady is true although the SDK is still uninitialised five frames later, so callers
    // waiting for it go on, but it does not prove that the SDK runs.
    EXPECT_TRUE(wrapper.SdkReady());
    w.Frames(5);
    EXPECT_FALSE(w.max().IsInitialized());
    wrapper.Start();
    EXPECT_FALSE(wrapper.interstitialInitialized);
}

TEST(MaxSdkWrapperDummy, ReadyOnlyAfterItsChanceAndInertBefore) {
    AdWorld w;
    Counts n;
    MaxSdkWrapperDummy dummy(*w.engine, Table(n), nullptr, true);
    EXPECT_EQ(dummy.NeedsGdprConsent(), std::optional<bool>(true));  // online: the flag is kept
    dummy.Start();
    ASSERT_TRUE(w.engine->scene().Find("dummyAdCanvas/dummyAdImage"));
    EXPECT_FALSE(dummy.image->enabled());
    dummy.LoadInterstitial();
    float timer = dummy.interstitialLoadTimer;
    EXPECT_GE(timer, 0.5f);
    EXPECT_LE(timer, 3.0f);
    w.Frames(1, 0.5f);
    dummy.Update();
    // The half-second frame would have lowered a running timer, so exact equality shows that
    // Update leaves the load alone until the SDK is ready.
    EXPECT_EQ(dummy.interstitialLoadTimer, timer);  // not ready yet: nothing moves
    // SdkReady is not a plain getter: while unready, each call draws its chance again, so calling
    // it more often brings readiness sooner. Once a draw succeeds, the result stays in sdkReady.
    // The counter holds the calls that answered false, and its cap keeps the loop finite.
    int queries = 0;
    while (!dummy.SdkReady() && queries < 100000) ++queries;
    EXPECT_TRUE(dummy.sdkReady);
    EXPECT_GT(queries, 5);  // a 1 % chance per query

    LogLines log;
    dummy.LoadInterstitial();  // busy: logged, nothing changes
    EXPECT_EQ(log.Count("MaxSdkWrapperDummy.LoadInterstitial : busy! Loading"), 1);
    EXPECT_EQ(dummy.interstitialLoadTimer, timer);

    AdWorld offline;
    offline.online = false;
    // The changed flag is followed by a refresh before the dummy is built; with the same consent
    // flag of true as above, the offline dummy then gives no answer.
    offline.platform->network().Refresh();
    MaxSdkWrapperDummy cut(*offline.engine, Table(n), nullptr, true);
    EXPECT_FALSE(cut.NeedsGdprConsent().has_value());
}

TEST(MaxSdkWrapperDummy, RewardedAdsPayInMostShowsAndAlwaysClose) {
    AdWorld w;
    Counts n;
    MaxSdkWrapperDummy dummy(*w.engine, Table(n), nullptr, std::nullopt);
    dummy.Start();
    // Setting the field directly skips the random wait for readiness.
    dummy.sdkReady = true;
    int shows = 0;
    for (int round = 0; round < 400; ++round) {
        dummy.LoadRewarded();
        // Twenty steps of 0.25 s give each load up to 5 s to leave the Loading state.
        for (int i = 0; i < 20 && dummy.rewardedLoadState == MaxSdkWrapperDummy::LoadState::Loading; ++i) {
            w.Frames(1, 0.25f);
            dummy.Update();
        }
        if (!dummy.RewardedReady()) continue;  // a failed load
        dummy.ShowRewarded();
        ++shows;
        // A show gets up to 40 steps, or 10 s, to end and clear rewardedRequested. While the start
        // delay is over and the end timer still runs, the overlay image must be visible.
        for (int i = 0; i < 40 && dummy.rewardedRequested; ++i) {
            w.Frames(1, 0.25f);
            dummy.Update();
            if (dummy.startTimer <= 0.0f && dummy.endTimer > 0.0f) {
                EXPECT_TRUE(dummy.image->enabled());
            }
        }
    }
    // Each show has to end in either hidden or failed to display, and none may be left without an
    // ending.
    EXPECT_EQ(n.rewardedHidden + n.rewardedFailedToDisplay, shows);
    EXPECT_EQ(n.rewardedDisplayed, n.rewardedHidden);
    EXPECT_LE(n.rewards, n.rewardedHidden);
    // The rate is taken over ads that closed, not over all shows. If all 400 rounds closed, 361 to
    // 395 rewards would pass, so some closed ads must go unpaid.
    double rate = static_cast<double>(n.rewards) / n.rewardedHidden;
    EXPECT_GT(rate, 0.9);
    EXPECT_LT(rate, 0.99);
    EXPECT_FALSE(dummy.image->enabled());
}
