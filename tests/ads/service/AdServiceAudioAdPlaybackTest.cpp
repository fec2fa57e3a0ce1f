// What a person hears of an audio ad when a full-screen ad comes: the whole ad layer (the hub, the
// ad service, the mediation start-up, the simulated ad and audio-ad networks) with the game's own
// audio-ad clip mixed on the loopback device. The clip is audible while it plays, silent for as long
// as the interstitial is on screen, and audible again once that ad has closed.
#include "../../audioads/AudioAdWorld.h"
#include "../../engine/audio/AudioTestSupport.h"
#include "../AdWorld.h"
#include "audioads/AudioAdService.h"
#include "engine/audio/Audio.h"
#include "sdk/AudioAdNetworks.h"
#include "sdk/MediationStandIn.h"

using namespace adtest;

namespace {

struct AudioAdPlaybackWorld {
    AdWorld w;
    eng::Audio* audio = nullptr;
    sdk::AudioAdNetworks* networks = nullptr;
    Zelto::AudioAdManager::AudioAdService* audioAds = nullptr;

    static sdk::SdkConfig Config() {
        sdk::SdkConfig c = QuickConfig();
        c.mediation.interstitial.loadSeconds = 2.0;  // the audio ad has begun before the interstitial is ready
        c.audioAds.odeeo = audioadtest::QuickNetwork();
        c.audioAds.odeeo.adSecondsMin = c.audioAds.odeeo.adSecondsMax = 30.0;
        c.audioAds.audiomob.initFails = true;
        return c;
    }
    AudioAdPlaybackWorld() : w(Config()) {
        audio = &w.engine->AddSystem<eng::Audio>(*w.engine, eng::AudioOptions{eng::AudioOutput::Loopback, audiotest::kRate, {}});
        networks = &w.engine->AddSystem<sdk::AudioAdNetworks>(*w.engine, Config().audioAds, w.sdks->dispatcher(), 5u);
        // The real providers (Odeeo and Audiomob wrappers) over the simulated networks.
        audioAds = w.hub->sceneObject()->AddComponent<Zelto::AudioAdManager::AudioAdService>();
    }
    bool AudioAdPlaying() const { return networks->odeeo().player().active(); }
    // RMS of what `n` frames mix.
    double Level(int n) {
        audio->SetCapture(true);
        w.Frames(n);
        auto mix = audio->TakeCapture();
        audio->SetCapture(false);
        return audiotest::Rms(mix, 0, mix.size() / 2);
    }
};

TEST(AdServiceAudioAdPlayback, AudibleThenSilentWhileTheInterstitialIsOpenThenAudibleAgain) {
    AudioAdPlaybackWorld a;
    a.w.Start();
    EXPECT_LT(a.Level(10), 1e-6);  // nothing before an ad
    ASSERT_TRUE(a.w.FramesUntil([&] { return a.AudioAdPlaying(); }, 600)) << "no audio ad started within 10 s";
    EXPECT_GT(a.Level(30), 0.02);

    ASSERT_TRUE(a.w.FramesUntil([&] { return a.w.hub->InterstitialReady(); }, 600));
    ASSERT_TRUE(a.AudioAdPlaying());
    EXPECT_GT(a.Level(10), 0.02);
    bool done = false;
    a.w.ad->StartCoroutine(Track(a.w.hub->CoShowInterstitial(), &done));
    ASSERT_TRUE(a.w.FramesUntil([&] { return a.w.max().AdOnScreen(); }, 60));
    // Silent from the frame the ad is on screen until its close button is pressed.
    double open = 0.0;
    int openFrames = 0;
    a.audio->SetCapture(true);
    while (!a.w.max().CloseButtonShown() && openFrames < 1200) {
        a.w.Frames(1);
        ++openFrames;
    }
    a.w.Frames(30);  // the close button waits for a person
    {
        auto mix = a.audio->TakeCapture();
        open = audiotest::Rms(mix, 0, mix.size() / 2);
    }
    a.audio->SetCapture(false);
    ASSERT_TRUE(a.w.max().CloseButtonShown());
    EXPECT_GT(openFrames, 60);  // a countdown of more than a second was measured
    EXPECT_LT(open, 1e-6);
    EXPECT_TRUE(a.AudioAdPlaying());  // paused, not ended

    a.w.max().CloseAd();
    ASSERT_TRUE(a.w.FramesUntil([&] { return done; }, 30));
    EXPECT_FALSE(a.w.max().AdOnScreen());
    EXPECT_GT(a.Level(30), 0.02);
}

}  // namespace
