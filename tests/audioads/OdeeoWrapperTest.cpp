// The Odeeo provider over the simulated Odeeo network: set-up of both placements and the icon,
// availability, the cached eCPM, test mode and the events.
#include <gtest/gtest.h>

#include "AudioAdWorld.h"
#include "audioads/OdeeoWrapper.h"

using namespace audioadtest;
using Zelto::AudioAdManager::OdeeoWrapper;

namespace {

// Size and x follow the width, y follows the height. At 720x1280 the size is 70 * 720 / 1080 =
// 46.67, so 47, x is 10 * 720 / 1080 = 6.67, so 7, and y is 128 * 1280 / 1920 = 85.33, so 85. The
// 1188x1920 and 324x15 cases change the two sides by different factors, which would expose a
// layout that used one scale for both.
TEST(OdeeoIconLayout, SizeAndOffsetsScaleWithTheScreenRoundedHalfToEven) {
    struct Case {
        int w, h, size, x, y;
    };
    for (const Case& c : {Case{1080, 1920, 70, 10, 128}, Case{720, 1280, 47, 7, 85}, Case{540, 960, 35, 5, 64},
                          Case{1620, 2880, 105, 15, 192}, Case{1188, 1920, 77, 11, 128}, Case{324, 15, 21, 3, 1}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        OdeeoWrapper::IconLayout l = OdeeoWrapper::ComputeIconLayout(c.w, c.h);
        EXPECT_EQ(l.size, c.size);
        EXPECT_EQ(l.x, c.x);
        EXPECT_EQ(l.y, c.y);
    }
    // 7.5 px and 2.5 px: halves go to the even neighbour.
    EXPECT_EQ(OdeeoWrapper::ComputeIconLayout(810, 1920).x, 8);
    // 10 * 270 / 1080 is 2.5 and goes down to 2, while the 7.5 above goes up to 8; plain half-up
    // rounding would give 3 here.
    EXPECT_EQ(OdeeoWrapper::ComputeIconLayout(270, 1920).x, 2);
}

class OdeeoWrapperTest : public ::testing::Test {
protected:
    // Puts one real wrapper in the service's provider list but does not initialise it, so a test
    // can prepare the network or switch test mode first. The screen is fixed at 720x1280, which is
    // where the 47, 7 and 85 expected of the icon come from.
    explicit OdeeoWrapperTest(sdk::AudioAdNetworkSettings s = QuickNetwork(), bool reportsEcpm = true)
        : world(s, QuickNetwork(), reportsEcpm) {
        auto w = std::make_unique<OdeeoWrapper>(&world.odeeo, &world.attribution,
                                                [] { return std::make_pair(720, 1280); });
        // Taken before the move below empties w. Moving a unique_ptr leaves the object at its
        // address, so the pointer stays good while the service holds the list.
        odeeo = w.get();
        std::vector<std::unique_ptr<Zelto::AudioAdManager::IAudioAdProvider>> list;
        list.push_back(std::move(w));
        world.service->SetProviders(std::move(list));
    }
    // Leaves the SDK up but no ad filled yet: the eCPM still reads -1 at this point, and tests
    // that need an ad run another 0.2 s.
    void Start() {
        world.service->Init(world.keys);
        world.Frames(6);  // initialisation, then the device id
    }
    AudioAdWorld world;
    OdeeoWrapper* odeeo = nullptr;
};

TEST_F(OdeeoWrapperTest, SetUpGivesBothPlacementsTheIconAndTheUserIdsThenSubscribes) {
    LogLines log;
    world.odeeo.CreateAudioIconAd("100000001");  // left over: removed and made again
    Start();
    EXPECT_EQ(world.odeeo.logLevel(), sdk::OdeeoLogLevel::Debug);
    EXPECT_TRUE(world.odeeo.IsInitialized());
    EXPECT_EQ(world.odeeo.publisherUserId(), "device-42");
    EXPECT_EQ(world.odeeo.extendedUserId("adjust"), "device-42");
    for (const char* id : {"100000001", "100000002"}) {
        SCOPED_TRACE(id);
        const auto* icon = world.odeeo.Icon(id);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->size, 47);
        EXPECT_EQ(icon->position, sdk::OdeeoIconPosition::TopLeft);
        EXPECT_EQ(icon->x, 7);
        EXPECT_EQ(icon->y, 85);
    }
    // The number of onShow subscribers shows which placements the wrapper listens to, and that it
    // subscribed once rather than twice.
    EXPECT_EQ(world.odeeo.AudioCallbacks("100000001")->onShow.Count(), 1u);
    EXPECT_EQ(world.odeeo.AudioCallbacks("100000002")->onShow.Count(), 0u);  // until test mode
    EXPECT_EQ(log.Count("[Audio Ads] Odeeo SetupCallbacks"), 1);
}

TEST_F(OdeeoWrapperTest, EcpmIsMinusOneUntilTheFirstReportThenFollowsPaidImpressions) {
    Start();
    EXPECT_EQ(odeeo->GetECPM(), -1.0);
    EXPECT_FALSE(odeeo->IsAdAvailable());
    LogLines log;
    // The log is opened after Start and before this wait, so it catches the line written when the
    // first fill moves the cached value from -1 to 4.
    world.Seconds(0.2);  // the first fill: 4 USD
    ASSERT_TRUE(odeeo->IsAdAvailable());
    EXPECT_TRUE(odeeo->isOdeeoAdAvailable());
    EXPECT_EQ(odeeo->GetECPM(), 4.0);
    EXPECT_EQ(log.Count("[Audio Ads] Odeeo AudioIconAd (isAvailable True) Old Ecpm: -1 -> Updated Ecpm: 4 USD"), 1);

    // Later reports do not move it; a paid impression does (payable x 1000).
    world.odeeo.AudioCallbacks("100000001")->onAvailabilityChanged(true, sdk::OdeeoAdData{9.0});
    // The direct report of 9.0 is dropped because a value is already cached.
    EXPECT_EQ(odeeo->GetECPM(), 4.0);
    std::vector<double> paid;
    eng::Connection c = odeeo->OnAdPaid().Connect([&](const std::string& n, const auto& i) {
        EXPECT_EQ(n, "Odeeo");
        EXPECT_EQ(i.AdSource(), "Odeeo");
        EXPECT_EQ(i.AdUnitName(), "100000001");
        EXPECT_EQ(i.AdFormat(), "AudioIconAd");
        paid.push_back(i.Revenue());
    });
    // Raised straight on the placement's callbacks, without a show. The payable amount of 0.0061
    // for one impression becomes an eCPM of 0.0061 * 1000 = 6.1, while the paid event still
    // carries the unscaled 0.0061.
    world.odeeo.AudioCallbacks("100000001")->onImpression(
        sdk::OdeeoImpressionData{"100000001", sdk::OdeeoPlacementType::AudioIconAd, 0.0061, "US"});
    EXPECT_DOUBLE_EQ(odeeo->GetECPM(), 6.1);
    EXPECT_EQ(paid, std::vector<double>{0.0061});
    EXPECT_EQ(log.Count("[Audio Ads] Odeeo Impression AudioIconAd (100000001)"), 1);
    EXPECT_EQ(log.Count("[Audio Ads] Odeeo AudioIconAd (100000001) New Ecpm: 6.1"), 1);
}

// Same set-up over a network that reports availability without an eCPM, so the fallback value can
// be seen.
class OdeeoWithoutEcpm : public OdeeoWrapperTest {
protected:
    OdeeoWithoutEcpm() : OdeeoWrapperTest(QuickNetwork(), false) {}
};

// The value moves from -1 to 5 on the first report, so an ad with no known price still has a
// positive eCPM.
TEST_F(OdeeoWithoutEcpm, AReportWithoutEcpmCachesFive) {
    Start();
    world.Seconds(0.2);
    ASSERT_TRUE(odeeo->IsAdAvailable());
    EXPECT_EQ(odeeo->GetECPM(), 5.0);
}

// The real and the test id differ only in case here, so a report for the real placement also
// matches the test one. Its 8.0 must then be ignored and the eCPM stays at -1; a case-sensitive
// comparison would cache 8.
TEST(OdeeoWrapperTestPlacement, ReportsForTheTestPlacementIdIgnoringCaseNeverSetTheEcpm) {
    struct SameIds final : Zelto::AdKeys {
        std::string OdeeoAppKey() const override { return "00000000-fa4e-4000-8000-000000000005"; }
        std::string OdeeoIconPlacementId() const override { return "Icon-A"; }
        std::string OdeeoIconTestId() const override { return "icon-a"; }
    };
    AudioAdWorld world;
    OdeeoWrapper w(&world.odeeo, &world.attribution);
    // This wrapper is not in the service's provider list, so the test hands it the keys and the
    // service itself.
    w.Init(std::make_shared<SameIds>(), world.service);
    world.Frames(6);
    world.odeeo.AudioCallbacks("Icon-A")->onAvailabilityChanged(true, sdk::OdeeoAdData{8.0});
    EXPECT_EQ(w.GetECPM(), -1.0);
}

// The request arrives after Init but before any frame has run. It has to be remembered: two frames
// are still too early, and by the sixth the test placement is subscribed without a second
// SetTestMode call.
TEST_F(OdeeoWrapperTest, TestModeBeforeTheSdkIsUpWaitsForTheTestPlacement) {
    world.service->Init(world.keys);
    odeeo->SetTestMode(true, 300);
    EXPECT_FALSE(odeeo->isOdeeoTestInitialized());
    world.Frames(2);
    EXPECT_FALSE(odeeo->isOdeeoTestInitialized());
    world.Frames(4);
    EXPECT_TRUE(odeeo->isOdeeoTestInitialized());
    EXPECT_EQ(world.odeeo.AudioCallbacks("100000002")->onShow.Count(), 1u);
}

// Covers the switch in both directions. The 300 passed in hides the cached 4 while test mode is on
// and must not overwrite it, since 4 is expected again at the end.
TEST_F(OdeeoWrapperTest, TestModeSwitchesPlacementAndEcpmAndTakesTheTestCallbacks) {
    Start();
    world.Seconds(0.2);
    EXPECT_EQ(odeeo->CurrentPlacementId(), "100000001");
    odeeo->SetTestMode(true, 300);
    EXPECT_EQ(odeeo->CurrentPlacementId(), "100000002");
    EXPECT_EQ(odeeo->GetECPM(), 300.0);
    EXPECT_TRUE(odeeo->isOdeeoTestInitialized());  // SDK and test placement are up: at once
    EXPECT_EQ(world.odeeo.AudioCallbacks("100000002")->onShow.Count(), 1u);
    // A second subscription would deliver each event of the test placement twice, and the show
    // counted below would come out as 2.
    odeeo->SetTestMode(true, 300);  // a second switch subscribes nothing more
    world.Frames(1);
    EXPECT_EQ(world.odeeo.AudioCallbacks("100000002")->onShow.Count(), 1u);

    // The show goes to the test placement and its events reach the provider's.
    int shows = 0;
    eng::Connection c = odeeo->OnAdShow().Connect([&](const std::string& n) { shows += n == "Odeeo"; });
    ASSERT_TRUE(odeeo->IsAdAvailable());
    odeeo->Show();
    world.Frames(2);
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(odeeo->IsAnyAdPlaying());
    EXPECT_TRUE(world.odeeo.IsAdAvailable("100000001"));  // the real placement's ad is untouched
    // Longer than the simulated ad lasts, so playback ends by itself.
    world.Seconds(2.1);
    EXPECT_FALSE(odeeo->IsAnyAdPlaying());

    odeeo->SetTestMode(false, 0);
    EXPECT_EQ(odeeo->CurrentPlacementId(), "100000001");
    EXPECT_EQ(odeeo->GetECPM(), 4.0);
}

// One ad is followed from the show through a refused second show, a pause and its end, to a show
// with nothing loaded.
TEST_F(OdeeoWrapperTest, ShowPlaysWithTheIconAndPauseHoldsItFailuresCarryTheReasonName) {
    Start();
    world.Seconds(0.2);
    std::vector<std::string> failures;
    eng::Connection c = odeeo->OnAdShowFailed().Connect(
        [&](const std::string& n, const std::string& r) { failures.push_back(n + " " + r); });
    odeeo->Show();
    EXPECT_TRUE(odeeo->IsAnyAdPlaying());  // from the call on
    odeeo->Show();                          // a second show while one plays
    world.Frames(2);
    // Only the second call is refused, and the failure arrives as an event by the time the frames
    // have run. The first ad keeps playing.
    EXPECT_EQ(failures, std::vector<std::string>{"Odeeo AlreadyPlaying"});
    EXPECT_TRUE(world.odeeo.iconVisible());
    auto rect = world.odeeo.iconRect();
    EXPECT_EQ(rect.w, 47.0f);
    EXPECT_EQ(rect.x, 7.0f);
    EXPECT_EQ(rect.y, 85.0f);

    odeeo->SetPause(true);
    // The position is compared exactly after 5 s, more than the ad needs to finish, so any
    // progress during the pause would show. A paused ad still counts as playing.
    const double at = world.odeeo.player().elapsed();
    world.Seconds(5);
    EXPECT_EQ(world.odeeo.player().elapsed(), at);
    EXPECT_TRUE(odeeo->IsAnyAdPlaying());
    odeeo->SetPause(false);
    world.Seconds(2.1);
    EXPECT_FALSE(odeeo->IsAnyAdPlaying());
    EXPECT_FALSE(world.odeeo.iconVisible());
    EXPECT_FALSE(odeeo->IsAdAvailable());  // the next ad comes after the refill time

    odeeo->Show();
    world.Frames(2);
    EXPECT_EQ(failures.back(), "Odeeo NotAvailable");
}

// Each block has its own world, so the two cases share no SDK state. A missing key means
// initialisation is not reached at all, while a failing one is attempted and logs a single error;
// either way the wrapper answers its queries with false.
TEST(OdeeoWrapperKeys, WithoutAnAppKeyOrWhenInitialisationFailsThereIsNoAd) {
    {
        AudioAdWorld world;
        // Must come before Init, which is what reads the key.
        world.keys->appKey.clear();
        OdeeoWrapper w(&world.odeeo, &world.attribution);
        w.Init(world.keys, world.service);
        world.Seconds(1);
        EXPECT_FALSE(world.odeeo.IsInitialized());
        EXPECT_FALSE(w.IsAdAvailable());
        EXPECT_EQ(w.CurrentPlacementId(), "");
    }
    {
        sdk::AudioAdNetworkSettings s = QuickNetwork();
        s.initFails = true;
        AudioAdWorld world(s);
        LogLines log;
        OdeeoWrapper w(&world.odeeo, &world.attribution);
        w.Init(world.keys, world.service);
        world.Seconds(1);
        EXPECT_EQ(log.Count("[Odeeo] Init Failed (2) : ", eng::LogType::Error), 1);
        EXPECT_FALSE(w.IsAdAvailable());
        EXPECT_FALSE(w.IsAnyAdPlaying());
    }
}

// Goes offline, online and offline again. Nothing fills in 30 s without a network, and 1.2 s
// online is enough for a fill. Going offline then makes the ad unavailable within one frame,
// although it had just been filled.
TEST(OdeeoWrapperNetwork, NoFillWithoutANetwork) {
    AudioAdWorld world;
    world.online = false;
    OdeeoWrapper w(&world.odeeo, &world.attribution);
    w.Init(world.keys, world.service);
    world.Seconds(30);
    EXPECT_FALSE(w.IsAdAvailable());
    world.online = true;
    world.Seconds(1.2);
    EXPECT_TRUE(w.IsAdAvailable());
    world.online = false;
    world.Frames(1);
    EXPECT_FALSE(w.IsAdAvailable());
}

}  // namespace
