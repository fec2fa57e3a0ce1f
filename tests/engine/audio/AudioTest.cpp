/*
 * Runs clip loading and source playback through a whole engine, with sound mixed on a loopback
 * device in step with the frames. A test writes WAV files into its world's content folder, loads
 * them, plays them on a source and advances frames. It then checks the source's state or measures
 * the captured mix. Because time moves only with frames, durations can be worked out exactly: 60
 * frames are one second.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTestSupport.h"

using namespace audiotest;

namespace {

// WaitForLoads completes the request without running a frame. Only completion is checked here, so
// a failed load comes back as a null clip.
std::shared_ptr<eng::AudioClip> LoadNow(AudioWorld& w, const std::string& path) {
    auto req = w.audio->LoadAsync(path);
    w.audio->WaitForLoads();
    EXPECT_TRUE(req->isDone());
    return req->asset();
}

// The source belongs to the world's scene, so the pointer must not be used after w is gone.
eng::AudioSource* MakeSource(AudioWorld& w, std::shared_ptr<eng::AudioClip> clip) {
    auto* s = w.engine.scene().CreateObject("Source")->AddComponent<eng::AudioSource>();
    s->SetClip(std::move(clip));
    return s;
}

}  // namespace

TEST(AudioLoad, CompletesOnTheMainThreadAtTheNextFrame) {
    AudioWorld w;
    w.content.Wav("Sounds/Tone", Sine(0.5f));
    auto req = w.audio->LoadAsync("Sounds/Tone");
    EXPECT_FALSE(req->isDone());
    // However quickly the loader thread decodes, the request turns done only in the frame's poll.
    while (w.audio->pendingLoads() > 0 && !req->isDone()) {
        EXPECT_FALSE(req->isDone());
        w.engine.Frame();
    }
    ASSERT_TRUE(req->isDone());
    ASSERT_TRUE(req->asset());
    EXPECT_EQ(req->asset()->name(), "Tone");
    EXPECT_NEAR(req->asset()->length(), 0.5f, 1e-4f);
    EXPECT_EQ(req->assetTypeName(), "AudioClip");
    // Cached through Resources: a second load gives the same clip.
    EXPECT_EQ(LoadNow(w, "Sounds/Tone"), req->asset());
}

TEST(AudioLoad, FailuresSayWhatIsWrong) {
    AudioWorld w;
    w.content.Text("Sounds/Broken.wav", "RIFF this is not a wave file");
    w.content.Text("Sounds/Picture.png", "png");
    struct Case {
        const char* path;
        const char* typeName;
        const char* errorHas;
    } cases[] = {
        {"Sounds/Missing", "", "Sounds/Missing"},
        {"Sounds/Broken", "", "Broken.wav"},
        {"Sounds/Picture", "Texture2D", "Sounds/Picture"},
        {"../outside", "", ".."},
        {"/etc/passwd", "", "/etc/passwd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto req = w.audio->LoadAsync(c.path);
        w.audio->WaitForLoads();
        ASSERT_TRUE(req->isDone());
        EXPECT_FALSE(req->asset());
        EXPECT_EQ(req->assetTypeName(), c.typeName);
        EXPECT_NE(req->error().find(c.errorHas), std::string::npos) << req->error();
    }
}

// A clip file may be a link inside the content folder, never one out of it.
TEST(AudioLoad, LinksOutOfTheContentFolderAreNotRead) {
    TempContent outside;
    outside.Wav("Secret", Sine(0.25f));
    AudioWorld w;
    w.content.Wav("Sounds/Tone", Sine(0.5f));
    // The two links are made the same way and differ only in where they lead, so a refusal of the
    // first cannot be put down to links in general. The 0.25 s and 0.5 s lengths also tell the
    // targets apart.
    std::filesystem::create_symlink(outside.root / "Secret.wav", w.content.root / "Sounds/Secret.wav");
    std::filesystem::create_symlink(w.content.root / "Sounds/Tone.wav", w.content.root / "Sounds/Alias.wav");
    auto secret = w.audio->LoadAsync("Sounds/Secret");
    auto alias = w.audio->LoadAsync("Sounds/Alias");
    w.audio->WaitForLoads();
    ASSERT_TRUE(secret->isDone() && alias->isDone());
    EXPECT_FALSE(secret->asset());
    EXPECT_NE(secret->error().find("outside the content folder"), std::string::npos) << secret->error();
    ASSERT_TRUE(alias->asset()) << alias->error();
    EXPECT_NEAR(alias->asset()->length(), 0.5f, 1e-4f);
}

// A volume of 0.1 is a gain of 20 * log10(0.1) = -20 dB. A curve that treated volume as perceived
// loudness would miss the 0.5 dB tolerance.
TEST(AudioSourcePlayback, VolumeIsLinearGainOfWhatIsMixed) {
    AudioWorld w;
    w.content.Wav("Tone", Sine(2.0f));
    auto* src = MakeSource(w, LoadNow(w, "Tone"));
    src->SetLoop(true);
    w.audio->SetCapture(true);
    src->Play();
    w.Frames(20);
    src->SetVolume(0.1f);
    w.Frames(20);
    auto mix = w.audio->TakeCapture();
    const size_t f = AudioWorld::kFrameSamples;
    // The volume changes at frame 20. Both windows start five frames late and stop one frame
    // early, which keeps the start of playback and the change itself out of the levels.
    double loud = Rms(mix, 5 * f, 19 * f), quiet = Rms(mix, 25 * f, 39 * f);
    EXPECT_GT(loud, 0.1);
    EXPECT_NEAR(Db(quiet / loud), -20.0, 0.5);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_GT(src->time(), 0.0f);
}

// The 0.5 s tone should be audible for 22050 mixed frames at pitch 1, within 441, and for half as
// many at pitch 2.
TEST(AudioSourcePlayback, PitchTwoHalvesTheDuration) {
    AudioWorld w;
    w.content.Wav("Tone", Sine(0.5f));
    auto clip = LoadNow(w, "Tone");
    auto played = [&](float pitch) {
        auto* src = MakeSource(w, clip);
        src->SetPitch(pitch);
        w.audio->SetCapture(true);
        src->Play();
        // 45 frames are 0.75 s, enough for the slower run to end on its own. The capture is then
        // taken and switched off, so the second run is measured alone.
        w.Frames(45);
        EXPECT_TRUE(src->isFinished());
        EXPECT_FALSE(src->isPlaying());
        auto mix = w.audio->TakeCapture();
        w.audio->SetCapture(false);
        return static_cast<double>(AudibleFrames(mix));
    };
    double normal = played(1.0f), fast = played(2.0f);
    EXPECT_NEAR(normal, 0.5 * kRate, 0.01 * kRate);
    EXPECT_NEAR(fast / normal, 0.5, 0.01);
}

// Pausing keeps the time where it was through six frames, and one frame after UnPause moves it on.
// Stop differs by returning to zero.
TEST(AudioSourcePlayback, PauseHoldsThePositionAndStopRewinds) {
    AudioWorld w;
    w.content.Wav("Tone", Sine(1.0f));
    auto* src = MakeSource(w, LoadNow(w, "Tone"));
    src->Play();
    w.Frames(6);
    src->Pause();
    float at = src->time();
    w.Frames(6);
    EXPECT_TRUE(src->isPaused());
    EXPECT_FALSE(src->isPlaying());
    EXPECT_FLOAT_EQ(src->time(), at);
    src->UnPause();
    w.Frames(1);
    EXPECT_GT(src->time(), at);
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_FLOAT_EQ(src->time(), 0.0f);
}

TEST(AudioOutputChoice, NoSoundCardRunsSilentlyAndSaysSoOnce) {
    // Must be constructed before the world, because the warning is expected as soon as the world
    // exists.
    LogTap log;
    AudioWorld w(eng::AudioOutput::Device);
    if (!w.audio->isSilent()) GTEST_SKIP() << "this machine has a sound card";
    EXPECT_EQ(log.Count("no sound device", eng::LogType::Warning), 1);
    // The stand-in still plays in engine time: a clip ends when it should.
    w.content.Wav("Tone", Sine(0.1f));
    auto* src = MakeSource(w, LoadNow(w, "Tone"));
    src->Play();
    // 12 frames are 0.2 s, twice the clip's length.
    w.Frames(12);
    EXPECT_TRUE(src->isFinished());
    EXPECT_EQ(log.Count("no sound device", eng::LogType::Warning), 1);
}

TEST(AudioSourceContent, PlayOnAwakeLoadsInTheBackgroundThenPlays) {
    AudioWorld w;
    w.content.Wav("Tone", Sine(1.0f));
    // Created under construction so that the path and the flag are set before FinishConstruction
    // wakes the source. On a finished object they would come too late.
    eng::SceneObject* obj = w.engine.scene().CreateObjectUnderConstruction("Jingle", nullptr);
    auto* src = obj->AddComponent<eng::AudioSource>();
    src->clipPath = {"Tone"};
    src->playOnAwake = true;
    w.engine.scene().FinishConstruction(obj);
    // The clip is still loading here; playback starts once the load is complete and a frame has
    // run.
    EXPECT_FALSE(src->isPlaying());
    w.audio->WaitForLoads();
    w.Frames(1);
    EXPECT_TRUE(src->isPlaying());
}
