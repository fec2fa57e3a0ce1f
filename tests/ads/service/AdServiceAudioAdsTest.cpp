// The ad service's side of the audio ads: the mediation start-up initialises the audio-ad service,
// the ad service steps it every frame, relays its events to analytics, pauses it while a full-screen
// ad shows and, once that ad has closed, releases the one-ad block; the test switch reaches it.
#include "../../audioads/FakeAudioAdProvider.h"
#include "../AdWorld.h"
#include "audioads/AudioAdService.h"
#include "sdk/MediationStandIn.h"

using namespace adtest;
using audioadtest::FakeAudioAdProvider;

namespace {

TEST(AdServiceAudioAds, StartedSteppedPausedAndRelayedByTheAdService) {
    AdWorld w(QuickConfig());
    auto* audioAds = w.hub->sceneObject()->AddComponent<Zelto::AudioAdManager::AudioAdService>();
    auto o = std::make_unique<FakeAudioAdProvider>("Odeeo", true);
    auto a = std::make_unique<FakeAudioAdProvider>("Audiomob", false);
    FakeAudioAdProvider* odeeo = o.get();
    FakeAudioAdProvider* audiomob = a.get();
    std::vector<std::unique_ptr<Zelto::AudioAdManager::IAudioAdProvider>> list;
    list.push_back(std::move(o));
    list.push_back(std::move(a));
    audioAds->SetProviders(std::move(list));
    odeeo->available = true;
    odeeo->ecpm = 3;

    w.Start();
    ASSERT_TRUE(w.FramesUntil([&] { return audioAds->IsInitialized; }, 120));  // after the mediation SDK
    ASSERT_TRUE(w.FramesUntil([&] { return odeeo->shows == 1; }, 60));
    odeeo->show("Odeeo");
    w.Frames(10);  // analytics answers its start-up check
    EXPECT_EQ(w.EventCount("ze_odeeo_try_show"), 1);
    EXPECT_EQ(w.EventCount("ze_odeeo_show"), 1);

    // A full-screen ad while the audio ad plays: paused, and the block stays after it closes.
    ASSERT_TRUE(w.FramesUntil([&] { return w.hub->InterstitialReady(); }, 300));
    bool done = false;
    w.ad->StartCoroutine(Track(w.hub->CoShowInterstitial(), &done));
    ASSERT_TRUE(w.FramesUntil([&] { return w.max().CloseButtonShown(); }, 400));
    EXPECT_EQ(odeeo->pauses, std::vector<bool>{true});
    EXPECT_EQ(audiomob->pauses, std::vector<bool>{true});
    w.max().CloseAd();
    ASSERT_TRUE(w.FramesUntil([&] { return done; }, 10));
    EXPECT_EQ(odeeo->pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(audioAds->iconCountdown, 1);
    EXPECT_EQ(odeeo->shows, 1);

    // The next full-screen ad closes after the audio ad has ended: the next one may start.
    odeeo->playing = false;
    ASSERT_TRUE(w.FramesUntil([&] { return w.hub->InterstitialReady(); }, 300));
    done = false;
    w.ad->StartCoroutine(Track(w.hub->CoShowInterstitial(), &done));
    ASSERT_TRUE(w.FramesUntil([&] { return w.max().CloseButtonShown(); }, 400));
    w.max().CloseAd();
    ASSERT_TRUE(w.FramesUntil([&] { return done; }, 10));
    ASSERT_TRUE(w.FramesUntil([&] { return odeeo->shows == 2; }, 60));

    w.hub->ToggleAudioAdsTest(true, 300, 200);
    EXPECT_EQ(odeeo->testModes, (std::vector<std::pair<bool, double>>{{true, 300}}));
    EXPECT_EQ(audiomob->testModes, (std::vector<std::pair<bool, double>>{{true, 200}}));
}

TEST(AdServiceAudioAds, ARewardedAdPausesTheAudioAdsWhileOpenAndResumesThemAfter) {
    AdWorld w(QuickConfig(), "{\"MaxSdkKey\": \"" + std::string(86, 'k') +
                                 R"(", "MaxRewardedAdUnitId": "00000000000000b1"})");
    auto* audioAds = w.hub->sceneObject()->AddComponent<Zelto::AudioAdManager::AudioAdService>();
    auto o = std::make_unique<FakeAudioAdProvider>("Odeeo", true);
    FakeAudioAdProvider* odeeo = o.get();
    std::vector<std::unique_ptr<Zelto::AudioAdManager::IAudioAdProvider>> list;
    list.push_back(std::move(o));
    audioAds->SetProviders(std::move(list));

    w.Start();
    ASSERT_TRUE(w.FramesUntil([&] { return audioAds->IsInitialized; }, 120));
    w.hub->LoadRewarded();
    ASSERT_TRUE(w.FramesUntil([&] { return w.hub->RewardedReady(); }, 200));
    EXPECT_TRUE(odeeo->pauses.empty());
    bool done = false;
    w.ad->StartCoroutine(Track(w.hub->CoShowRewarded(), &done));
    ASSERT_TRUE(w.FramesUntil([&] { return w.max().CloseButtonShown(); }, 400));
    EXPECT_EQ(odeeo->pauses, std::vector<bool>{true});
    w.max().CloseAd();
    ASSERT_TRUE(w.FramesUntil([&] { return done; }, 10));
    EXPECT_EQ(odeeo->pauses, (std::vector<bool>{true, false}));
    EXPECT_TRUE(w.hub->LastRewardedReceived());
}

}  // namespace
