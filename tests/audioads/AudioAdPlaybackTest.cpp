// What a person hears of an audio ad, measured on the loopback device: the game's generated clip
// plays through the Odeeo network's own source, mixes with the game's sounds, falls silent while
// the audio ads are paused for a full-screen ad, and plays on afterwards for the rest of its length.
#include <gtest/gtest.h>

#include <filesystem>

#include "AudioAdWorld.h"
#include "audioads/AudioAdService.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTestSupport.h"
#include "sdk/AudioAdNetworks.h"
#include "sdk/SdkSystem.h"

using namespace audiotest;

namespace {

struct PlaybackWorld : AudioWorld {
    Zelto::AudioAdManager::AudioAdService* service = nullptr;
    sdk::AudioAdNetworks* networks = nullptr;

    PlaybackWorld() {
        std::filesystem::create_directories(content.root / "Sounds");
        std::filesystem::copy_file(std::string(SH_SOURCE_CONTENT_DIR) + "/Sounds/AudioAd.wav",
                                   content.root / "Sounds/AudioAd.wav");
        content.Wav("Sounds/GameTone", Sine(10.0f, 330.0f, 0.3f));
        sdk::SdkConfig config;
        config.audioAds.odeeo = audioadtest::QuickNetwork();
        config.audioAds.odeeo.adSecondsMin = config.audioAds.odeeo.adSecondsMax = 3.0;
        config.audioAds.audiomob.initFails = true;
        auto& sdks = engine.AddSystem<sdk::SdkSystem>(engine, config, "");
        networks = &engine.AddSystem<sdk::AudioAdNetworks>(engine, config.audioAds, sdks.dispatcher(), 5u);
        service = engine.scene().CreateObject("AudioAds")->AddComponent<Zelto::AudioAdManager::AudioAdService>();
        service->Init(std::make_shared<audioadtest::TestKeys>());
    }
    // Frames as the game runs them: the engine's frame, then the ad service's step.
    void Step(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Frame();
            if (service->IsInitialized) service->TryShowAd(1.0f / 60.0f);
        }
    }
    // RMS of what `n` frames mix.
    double Level(int n) {
        audio->SetCapture(true);
        Step(n);
        auto mix = audio->TakeCapture();
        audio->SetCapture(false);
        return Rms(mix, 0, mix.size() / 2);
    }
};

TEST(AudioAdPlayback, AudibleWhilePlayingSilentWhilePausedAndResumesForTheRestOfItsLength) {
    PlaybackWorld w;
    EXPECT_LT(w.Level(10), 1e-6);  // nothing before an ad
    int waited = 0;
    while (!w.networks->odeeo().player().active() && waited++ < 600) w.Step(1);
    ASSERT_TRUE(w.networks->odeeo().player().active()) << "no audio ad started within 10 s";
    ASSERT_NE(w.networks->odeeo().player().source(), nullptr);
    EXPECT_TRUE(w.networks->odeeo().player().source()->isPlaying());

    const double playing = w.Level(60);
    EXPECT_GT(playing, 0.02);

    // A full-screen ad opens: the audio ads pause at once.
    w.service->SetPause(true);
    const double elapsedAtPause = w.networks->odeeo().player().elapsed();
    EXPECT_LT(w.Level(90), 1e-6);
    EXPECT_TRUE(w.networks->odeeo().IsAnyAudioAdPlaying());
    EXPECT_EQ(w.networks->odeeo().player().elapsed(), elapsedAtPause);

    // It closes: the ad plays on and ends after the rest of its three seconds.
    w.service->SetPause(false);
    EXPECT_GT(w.Level(30), 0.02);
    w.audio->SetCapture(true);
    w.Step(150);
    auto rest = w.audio->TakeCapture();
    w.audio->SetCapture(false);
    EXPECT_FALSE(w.networks->odeeo().IsAnyAudioAdPlaying());
    const double heardSeconds = 1.0 + 0.5 + static_cast<double>(AudibleFrames(rest)) / kRate;
    EXPECT_NEAR(heardSeconds, 3.0, 0.1);
    EXPECT_LT(w.Level(30), 1e-6);
}

TEST(AudioAdPlayback, TheAdMixesWithTheGamesSounds) {
    PlaybackWorld w;
    eng::SceneObject* obj = w.engine.scene().CreateObject("GameSound");
    auto* game = obj->AddComponent<eng::AudioSource>();
    game->SetClip(w.audio->Load("Sounds/GameTone"));
    game->SetLoop(true);
    game->Play();
    const double gameAlone = w.Level(30);
    EXPECT_GT(gameAlone, 0.1);
    int waited = 0;
    while (!w.networks->odeeo().player().active() && waited++ < 600) w.Step(1);
    ASSERT_TRUE(w.networks->odeeo().player().active());
    const double both = w.Level(60);
    EXPECT_GT(both, gameAlone * 1.02);  // the two sources add up
    w.service->SetPause(true);
    EXPECT_NEAR(w.Level(30), gameAlone, gameAlone * 0.02);  // the game's sound goes on alone
}

}  // namespace
