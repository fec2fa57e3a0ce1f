// The Audiomob provider over the simulated Audiomob network.
#include <gtest/gtest.h>

#include "AudioAdWorld.h"
#include "audioads/AudiomobWrapper.h"

using namespace audioadtest;
using Zelto::AudioAdManager::AudiomobWrapper;

namespace {

// Runs the real Audiomob wrapper against the simulated network, as the only provider in the
// service's list. Calls go from the wrapper to the network, and answers come back as the world
// steps its dispatcher and networks, so most checks follow a number of frames. The settings fix
// the timing: initialisation takes 2 frames, the first ad arrives after 0.1 seconds and an ad
// lasts 2 seconds. Starting the service also initialises the wrapper, and without that no ad is
// available, even in test mode.
class AudiomobWrapperTest : public ::testing::Test {
protected:
    // The parameter changes only the Audiomob network; its default lets the test framework build
    // the fixture without arguments.
    explicit AudiomobWrapperTest(sdk::AudioAdNetworkSettings s = QuickNetwork()) : world(QuickNetwork(), s) {
        auto w = std::make_unique<AudiomobWrapper>(&world.audiomob);
        audiomob = w.get();
        std::vector<std::unique_ptr<Zelto::AudioAdManager::IAudioAdProvider>> list;
        list.push_back(std::move(w));
        world.service->SetProviders(std::move(list));
    }
    AudioAdWorld world;
    AudiomobWrapper* audiomob = nullptr;
};

TEST_F(AudiomobWrapperTest, TestModeIsAvailableOnlyOnceInitialisedWithTheTestEcpm) {
    LogLines log;
    audiomob->SetTestMode(true, 200);
    EXPECT_TRUE(world.audiomob.ForceTestAds());
    EXPECT_FALSE(audiomob->IsAdAvailable());  // not yet initialised
    world.service->Init(nullptr);
    world.Frames(3);
    EXPECT_EQ(log.Count("[Audio Ads] Audiomob isInitComplete: True"), 1);
    EXPECT_EQ(log.Count("[Audio Ads] Audiomob SetupCallbacks"), 1);
    EXPECT_FALSE(world.audiomob.ForceTestAds());  // initialisation switches forced test ads off
    EXPECT_TRUE(audiomob->IsAdAvailable());       // test mode says yes
    EXPECT_EQ(audiomob->GetECPM(), 200.0);
    audiomob->SetTestMode(false, 0);
    EXPECT_FALSE(audiomob->IsAdAvailable());  // the first real fill comes after 0.1 s
    // Twelve frames of 1/60 second, enough to pass the first fill at 0.1 seconds.
    world.Seconds(0.2);
    EXPECT_TRUE(audiomob->IsAdAvailable());
    EXPECT_EQ(audiomob->GetECPM(), 4.0);
    EXPECT_EQ(log.Count("[Audio Ads] Audiomob GetECPM: 4 USD"), 1);
    // Stays false although an Audiomob ad is ready, so this provider cannot set the service's
    // Odeeo latch.
    EXPECT_FALSE(audiomob->isOdeeoAdAvailable());
}

TEST_F(AudiomobWrapperTest, PlaysPausesResumesAndPaysTheEcpmOverAThousand) {
    world.service->Init(nullptr);
    world.Seconds(0.3);
    std::vector<std::string> events;
    eng::Connection a = audiomob->OnAdShow().Connect([&](const std::string& n) { events.push_back("show " + n); });
    eng::Connection b = audiomob->OnAdPaid().Connect([&](const std::string& n, const auto& i) {
        events.push_back("paid " + n + " " + i.ToString());
    });
    audiomob->Show();
    // True straight after Show, before the show event has been delivered; that takes further
    // frames.
    EXPECT_TRUE(audiomob->IsAnyAdPlaying());
    world.Frames(2);
    // The eCPM is the price of a thousand impressions, so 4 USD gives 0.004 for this one.
    EXPECT_EQ(events, (std::vector<std::string>{"show Audiomob",
                                                "paid Audiomob AdPlatform: AudioAdsMediation, AdSource: Audiomob, "
                                                "AdUnitName: audiomob-ad-1, AdFormat: SkippableRectangle, Revenue: 0.004"}));
    LogLines log;
    audiomob->SetPause(true);
    EXPECT_EQ(world.audiomob.GetAdStatus(sdk::AudiomobAdUnit::SkippableRectangle), sdk::AudiomobAdStatus::Paused);
    audiomob->SetPause(true);  // already paused: nothing
    // Twice the ad's length: if pausing did not stop its clock, the ad would be over by now.
    world.Seconds(4);
    EXPECT_TRUE(audiomob->IsAnyAdPlaying());  // a paused ad counts as playing
    audiomob->SetPause(false);
    EXPECT_EQ(world.audiomob.GetAdStatus(sdk::AudiomobAdUnit::SkippableRectangle), sdk::AudiomobAdStatus::Playing);
    // The logged status is the one found before the call acts, so the first pause shows Playing
    // and the resume shows Paused.
    EXPECT_EQ(log.Count("[Audio Ads] Audiomob SetPause: True adStatus: Playing"), 1);
    EXPECT_EQ(log.Count("[Audio Ads] Audiomob SetPause: True adStatus: Paused"), 1);
    EXPECT_EQ(log.Count("[Audio Ads] Audiomob SetPause: False adStatus: Paused"), 1);
    // Only two frames had played before the pause, so nearly the full 2 seconds remain.
    world.Seconds(2.1);
    EXPECT_FALSE(audiomob->IsAnyAdPlaying());
    audiomob->SetPause(false);  // idle: nothing
    EXPECT_EQ(world.audiomob.GetAdStatus(sdk::AudiomobAdUnit::SkippableRectangle), sdk::AudiomobAdStatus::Idle);
}

TEST_F(AudiomobWrapperTest, PlaybackFailuresAreShowFailuresRequestFailuresOnlyLogged) {
    world.service->Init(nullptr);
    // Three frames finish initialisation but are only 0.05 seconds, so no ad has loaded when Show
    // is called below.
    world.Frames(3);
    LogLines log;
    std::vector<std::string> failures;
    eng::Connection c = audiomob->OnAdShowFailed().Connect(
        [&](const std::string& n, const std::string& r) { failures.push_back(n + "|" + r); });
    // Raised by hand, because a network with a fill rate of 1 would not refuse a request itself.
    world.audiomob.OnAdFailed()("no fill for SkippableRectangle", sdk::AudiomobFailReason::RequestFailed);
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(log.Count("[AudioAds][Audiomob] RequestFailed: no fill for SkippableRectangle", eng::LogType::Error), 1);
    audiomob->Show();  // nothing loaded yet
    world.Frames(2);
    // The reason's name is put in front of the network's message, and the provider's name travels
    // as a separate argument.
    EXPECT_EQ(failures, std::vector<std::string>{"Audiomob|PlaybackFailed: no ad is loaded for SkippableRectangle"});
}

TEST(AudiomobWrapperInit, AFailedStartReportsNothingButStillSubscribes) {
    sdk::AudioAdNetworkSettings s = QuickNetwork();
    s.initFails = true;
    AudioAdWorld world(QuickNetwork(), s);
    LogLines log;
    AudiomobWrapper w(&world.audiomob);
    // Called directly, as this wrapper is not in the service's list and Init on the service would
    // not reach it.
    w.Init(nullptr, world.service);
    // Test mode does not make up for a failed start: the wrapper still offers no ad.
    w.SetTestMode(true, 200);
    world.Seconds(1);
    EXPECT_EQ(log.Count("[Audio Ads] Audiomob isInitComplete: False"), 1);
    EXPECT_FALSE(w.isInitialized());
    EXPECT_FALSE(w.IsAdAvailable());
    EXPECT_FALSE(w.IsAnyAdPlaying());
    // Exactly one handler is attached to the paid event, even though initialisation failed.
    EXPECT_EQ(world.audiomob.OnAdPaid().Count(), 1u);
}

}  // namespace
