// The hub's side of the audio ads: its start routine starts the audio-ad service on its object
// and relays the service's events to analytics, its frame steps it, a full-screen ad reported
// through SetAdPlaying pauses it and, once closed, releases the one-ad block, and the debug
// menu's test switch reaches it.
#include <gtest/gtest.h>

#include "../../audioads/FakeAudioAdProvider.h"
#include "HubWorld.h"
#include "audioads/AudioAdService.h"

using namespace hubtest;
using audioadtest::FakeAudioAdProvider;

namespace {

TEST(SystemServiceAudioAds, StartsStepsPausesAndRelaysTheAudioAds) {
    HubWorld w;
    auto* audioAds = w.hub->sceneObject()->AddComponent<Zelto::AudioAdManager::AudioAdService>();
    auto o = std::make_unique<FakeAudioAdProvider>("Odeeo", true);
    auto a = std::make_unique<FakeAudioAdProvider>("Audiomob", false);
    FakeAudioAdProvider* odeeo = o.get();
    FakeAudioAdProvider* audiomob = a.get();
    std::vector<std::unique_ptr<Zelto::AudioAdManager::IAudioAdProvider>> list;
    list.push_back(std::move(o));
    list.push_back(std::move(a));
    audioAds->SetProviders(std::move(list));
    EXPECT_EQ(w.hub->AudioAds(), audioAds);

    odeeo->available = true;
    odeeo->ecpm = 3;
    w.Start();
    EXPECT_TRUE(audioAds->IsInitialized);
    w.Frames(10);
    EXPECT_EQ(odeeo->shows, 1);
    odeeo->show("Odeeo");
    w.Frames(10);  // analytics answers its start-up check
    EXPECT_EQ(w.EventCount("ze_odeeo_try_show"), 1);
    EXPECT_EQ(w.EventCount("ze_odeeo_show"), 1);

    // A full-screen ad while the audio ad plays: paused, and the block stays after it closes.
    w.hub->SetAdPlaying(true);
    EXPECT_EQ(odeeo->pauses, std::vector<bool>{true});
    EXPECT_EQ(audiomob->pauses, std::vector<bool>{true});
    w.hub->SetAdPlaying(false);
    EXPECT_EQ(odeeo->pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(audioAds->iconCountdown, 1);

    // The next full-screen ad closes after the audio ad has ended: the next one may start.
    odeeo->playing = false;
    w.hub->SetAdPlaying(true);
    w.hub->SetAdPlaying(false);
    EXPECT_EQ(audioAds->iconCountdown, 0);
    w.Frames(1);
    EXPECT_EQ(odeeo->shows, 2);

    w.hub->ToggleAudioAdsTest(true, 300, 200);
    EXPECT_EQ(odeeo->testModes, (std::vector<std::pair<bool, double>>{{true, 300}}));
    EXPECT_EQ(audiomob->testModes, (std::vector<std::pair<bool, double>>{{true, 200}}));
    EXPECT_EQ(audioAds->iconCountdown, 0);
}

TEST(SystemServiceAudioAds, AHubWithoutAudioAdsRunsAsBefore) {
    HubWorld w;
    SystemService& hub = w.Start();
    EXPECT_EQ(hub.AudioAds(), nullptr);
    hub.SetAdPlaying(true);
    EXPECT_TRUE(hub.AdPlaying());
    hub.SetAdPlaying(false);
    hub.ToggleAudioAdsTest(true, 1, 2);
    w.Frames(5);
    EXPECT_FALSE(hub.AdPlaying());
}

}  // namespace
