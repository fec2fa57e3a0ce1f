/*
 * Plays generated clips through a SoundManager on loopback audio and checks both the samples that
 * come out and the state of its channels and clip cache. Tests of the mix run whole engine frames
 * and measure the captured output, while most tests of the logic switch the automatic update off
 * and step the manager by hand with exact times. A sound goes from a request through a background
 * load and perhaps a delay to a channel, which holds a reference to the clip until it is given
 * back. Loads are only taken up in an update, so a test that needs a loaded clip calls Ready
 * first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTestSupport.h"
#include "service/SoundManager.h"

using namespace audiotest;
using Zelto::SoundManager;

namespace {

// A sound manager over loopback audio with a few generated clips under "Sounds/":
// Tone (2 s steady sine), Short (0.5 s), Long (3 s), Blip (5 ms, shorter than one frame).
struct SoundWorld : AudioWorld {
    SoundManager* sm = nullptr;
    // The settings run between adding the component and finishing the construction, so values such
    // as seChannelCount are in place before the channels are created.
    explicit SoundWorld(const std::function<void(SoundManager&)>& settings = {}) {
        content.Wav("Sounds/Tone", Sine(2.0f));
        content.Wav("Sounds/Short", Sine(0.5f));
        content.Wav("Sounds/Long", Sine(3.0f));
        content.Wav("Sounds/Blip", Sine(0.005f));
        content.Wav("Sounds/Music", Sine(1.0f, 330.0f));
        content.Wav("Sounds/Music2", Sine(1.0f, 550.0f));
        eng::SceneObject* obj = engine.scene().CreateObjectUnderConstruction("SoundManager", nullptr);
        sm = obj->AddComponent<SoundManager>();
        if (settings) settings(*sm);
        engine.scene().FinishConstruction(obj);
    }
    // Loads and takes up clips before a test that needs their lengths.
    void Ready(const std::vector<std::string>& names) {
        sm->Preload(names);
        audio->WaitForLoads();
        // Finished loads are taken up only in an update. A step of no time does that without
        // moving any fade or delay.
        sm->ManualUpdate(0.0f);
    }
    SoundManager::Channel& Se(int i) { return *sm->seChannels[static_cast<size_t>(i)]; }
    SoundManager::Channel& Bgm(int i) { return *sm->bgmChannels[static_cast<size_t>(i)]; }
};

// With the automatic update off, time moves only through ManualUpdate, so the tests can name the
// exact step at which something happens.
void Manual(SoundManager& s) { s.autoUpdate = false; }

}  // namespace

TEST(SoundManagerDecibels, ConversionsAndTheirEdges) {
    EXPECT_FLOAT_EQ(SoundManager::ToDecibel(1.0f), 0.0f);
    EXPECT_NEAR(SoundManager::ToDecibel(0.1f), -20.0f, 1e-4f);
    // Zero and negative volumes give the lowest finite float instead of minus infinity, which
    // would turn into NaN when multiplied by zero.
    EXPECT_EQ(SoundManager::ToDecibel(0.0f), std::numeric_limits<float>::lowest());
    EXPECT_EQ(SoundManager::ToDecibel(-1.0f), std::numeric_limits<float>::lowest());
    EXPECT_NEAR(SoundManager::FromDecibel(-20.0f), 0.1f, 1e-6f);
    EXPECT_NEAR(SoundManager::FromDecibel(SoundManager::ToDecibel(0.37f)), 0.37f, 1e-6f);
    // The marker is far from -1 and every real index, so the value returned by a refused play
    // cannot be taken for a channel.
    EXPECT_EQ(SoundManager::InvalidChannel, -2147483647);
}

TEST(SoundManagerCreation, ChannelsAreChildObjectsWithSources) {
    // Only the number of effect channels is set. The two music channels looked up below come from
    // the manager's default.
    SoundWorld w([](SoundManager& s) { s.seChannelCount = 3; });
    ASSERT_EQ(w.sm->seChannels.size(), 3u);
    eng::SceneObject* root = w.sm->sceneObject();
    for (const char* n : {"BgmChannel0", "BgmChannel1", "SeChannel0", "SeChannel1", "SeChannel2"}) {
        SCOPED_TRACE(n);
        eng::SceneObject* child = root->Find(n);
        ASSERT_NE(child, nullptr);
        EXPECT_NE(child->GetComponent<eng::AudioSource>(), nullptr);
    }
    EXPECT_EQ(w.sm->clipManager->rootPath, "Sounds/");
}

// ---- What is actually mixed ------------------------------------------------------------------

TEST(SoundManagerMix, PlaySeAtMinus20IsTwentyDecibelsBelowZero) {
    SoundWorld w;
    w.Ready({"Tone"});
    const size_t f = AudioWorld::kFrameSamples;
    // Plays the tone at the given level for 30 frames and returns its RMS. The first five frames
    // and the last are left out, so the start and the stop do not weigh in.
    auto level = [&](float db) {
        w.audio->SetCapture(true);
        int ch = w.sm->PlaySe("Tone", db);
        EXPECT_GE(ch, 0);
        w.Frames(30);
        w.sm->StopAllSe();
        auto mix = w.audio->TakeCapture();
        w.audio->SetCapture(false);
        return Rms(mix, 5 * f, 29 * f);
    };
    double full = level(0.0f), quiet = level(-20.0f);
    // Guards the ratio below, which would mean nothing if the full-level run were silent.
    EXPECT_GT(full, 0.1);
    EXPECT_NEAR(Db(quiet / full), -20.0, 0.5);
}

TEST(SoundManagerMix, OneSecondFadeFromZeroReachesSilenceAndStops) {
    SoundWorld w;
    w.Ready({"Tone"});
    int ch = w.sm->PlaySe("Tone", 0.0f, true);
    w.Frames(10);
    w.audio->SetCapture(true);
    w.Frames(6);
    double before = Rms(w.audio->TakeCapture(), 0, 6 * AudioWorld::kFrameSamples);
    w.sm->StopSe(ch, 1.0f);
    // The next six frames span 27 to 33 of the fade and centre on frame 30, half a second. The
    // fade is linear in decibels from 0 to -80, so -40 is expected there.
    w.Frames(27);  // 0.45 s into the fade
    // Taking the capture and dropping it empties the buffer, so the next measurement holds only
    // its own six frames.
    w.audio->TakeCapture();
    w.Frames(6);   // around 0.5 s: -80 dB · 0.5
    double middle = Rms(w.audio->TakeCapture(), 0, 6 * AudioWorld::kFrameSamples);
    EXPECT_NEAR(Db(middle / before), -40.0, 2.5);
    EXPECT_TRUE(w.Se(ch).Playing());
    // 27, 6 and 28 frames make 61, one more than the second the fade lasts.
    w.Frames(28);  // past 1 s
    EXPECT_FALSE(w.Se(ch).Busy());
    w.audio->TakeCapture();
    w.Frames(10);
    EXPECT_EQ(AudibleFrames(w.audio->TakeCapture(), 1e-7f), 0u);
}

TEST(SoundManagerMix, PitchTwoHalvesTheDuration) {
    SoundWorld w;
    w.Ready({"Short"});
    auto duration = [&](float pitch) {
        w.audio->SetCapture(true);
        // The arguments after the volume are loop, stopSame and pitch.
        int ch = w.sm->PlaySe("Short", 0.0f, false, true, pitch);
        // 45 frames are 0.75 s, enough for the half-second clip even at normal pitch, so the sound
        // has to end by itself.
        w.Frames(45);
        EXPECT_FALSE(w.Se(ch).Busy());  // ended by itself and gave its channel back
        auto mix = w.audio->TakeCapture();
        w.audio->SetCapture(false);
        return static_cast<double>(AudibleFrames(mix));
    };
    double normal = duration(1.0f), fast = duration(2.0f);
    EXPECT_NEAR(normal / kRate, 0.5, 0.01);
    EXPECT_NEAR(fast / normal, 0.5, 0.01);
}

// ---- Channel choice --------------------------------------------------------------------------

TEST(SoundManagerChannels, AFifthSoundCutsOffTheOneThatEndsFirst) {
    SoundWorld w(Manual);
    w.Ready({"Long", "Short", "Tone"});
    EXPECT_EQ(w.sm->PlaySe("Long"), 0);
    EXPECT_EQ(w.sm->PlaySe("Tone"), 1);
    EXPECT_EQ(w.sm->PlaySe("Short"), 2);
    // Without stopSame = false this would restart the Tone on channel 1 instead of filling the
    // last free channel.
    EXPECT_EQ(w.sm->PlaySe("Tone", 0, false, false), 3);
    // Channel 2 ends first; of the two Tones (a tie) the lower index would go next.
    EXPECT_EQ(w.sm->PlaySe("Long", 0, false, false), 2);
    EXPECT_EQ(*w.Se(2).ClipName(), "Long");
    // The clips now last 3, 2, 3 and 2 seconds on channels 0 to 3. The Tones on 1 and 3 tie for
    // the earliest end, and the lower index gives way.
    EXPECT_EQ(w.sm->PlaySe("Short", 0, false, false), 1);
}

// A looping sound has no end, so it is never picked as the one that ends first. With all four
// channels looping, a new sound is refused instead of cutting one off.
TEST(SoundManagerChannels, AllChannelsLoopingStartsNothing) {
    SoundWorld w(Manual);
    w.Ready({"Tone"});
    for (int i = 0; i < 4; ++i) EXPECT_EQ(w.sm->PlaySe("Tone", 0, true, false), i);
    EXPECT_EQ(w.sm->PlaySe("Short"), SoundManager::InvalidChannel);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(w.Se(i).Playing());
    // stopSame still restarts a looping sound of the same name in place.
    EXPECT_EQ(w.sm->PlaySe("Tone", 0, true, true), 0);
}

TEST(SoundManagerChannels, SameNameRestartsItsOwnChannel) {
    SoundWorld w(Manual);
    w.Ready({"Tone", "Short"});
    EXPECT_EQ(w.sm->PlaySe("Short"), 0);
    EXPECT_EQ(w.sm->PlaySe("Tone"), 1);
    EXPECT_EQ(w.sm->PlaySe("Tone"), 1);
    EXPECT_FALSE(w.Se(2).Busy());
    EXPECT_EQ(w.sm->PlaySe("Tone", 0, false, false), 2);  // without stopSame: another channel
    // Two channels hold the clip. The restart on channel 1 gave its old reference back, otherwise
    // the count would be 3 and the clip could never be unloaded.
    EXPECT_EQ(w.sm->clipManager->Find("Tone")->referenceCount, 2);
}

// The sound's volume, the master volume and the effect volume are added in decibels, and the sum
// must be above -80. So -70 with a master of -10 is refused, while -85 with a master of +10 gives
// -75 and plays. Muting refuses everything.
TEST(SoundManagerChannels, SilenceThreshold) {
    struct Case {
        float volume, master, se;
        bool muted, plays;
    } cases[] = {
        {-80.0f, 0, 0, false, false}, {-79.9f, 0, 0, false, true}, {-70.0f, -10.0f, 0, false, false},
        {0.0f, 0, -80.0f, false, false}, {-85.0f, 10.0f, 0, false, true}, {0.0f, 0, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.volume << " dB, master " << c.master << ", se " << c.se);
        SoundWorld w(Manual);
        w.sm->masterVolume = c.master;
        w.sm->seVolume = c.se;
        w.sm->SetMuted(c.muted);
        int ch = w.sm->PlaySe("Tone", c.volume);
        EXPECT_EQ(ch != SoundManager::InvalidChannel, c.plays);
        // A refused sound does not even start loading its clip. Each case has its own manager, so
        // the cache starts empty.
        EXPECT_EQ(w.sm->clipManager->Count(), c.plays ? 1 : 0);
    }
}

// ---- Starting late ---------------------------------------------------------------------------

TEST(SoundManagerStart, FirstPlayWaitsForItsBackgroundLoad) {
    SoundWorld w(Manual);
    // The channel is handed out at once, before the clip has arrived, and only remembers that it
    // should play.
    int ch = w.sm->PlaySe("Tone");
    ASSERT_EQ(ch, 0);
    EXPECT_TRUE(w.sm->IsClipLoading("Tone"));
    EXPECT_TRUE(w.Se(ch).playRequested);
    EXPECT_FALSE(w.Se(ch).Playing());
    w.sm->ManualUpdate(0.1f);
    EXPECT_FALSE(w.Se(ch).Playing());  // the loader's answer is only taken up in a frame
    w.audio->WaitForLoads();
    w.sm->ManualUpdate(0.1f);
    EXPECT_FALSE(w.sm->IsClipLoading("Tone"));
    EXPECT_TRUE(w.Se(ch).Playing());
    // A name the cache does not know counts as not loading, so waiting for a list with such a name
    // does not go on forever.
    EXPECT_FALSE(w.sm->IsAnyClipLoading({"Tone", "NotCached"}));
}

TEST(SoundManagerStart, DelayedSoundStartsOnTheFirstStepAfterTheDelay) {
    SoundWorld w(Manual);
    w.Ready({"Tone"});
    // The last two arguments are the pitch and the delay. Each step looks at the remaining delay
    // before taking its own time off, so 0.5 s in steps of 0.25 s needs three steps and not two.
    int ch = w.sm->PlaySe("Tone", 0, false, true, 1, 0.5f);
    EXPECT_FALSE(w.Se(ch).Playing());
    w.sm->ManualUpdate(0.25f);  // takes 0.5
    EXPECT_FALSE(w.Se(ch).Playing());
    w.sm->ManualUpdate(0.25f);  // takes 0.25
    EXPECT_FALSE(w.Se(ch).Playing());
    w.sm->ManualUpdate(0.25f);  // takes 0: run out
    EXPECT_TRUE(w.Se(ch).Playing());
}

// Even a stop without a fade is carried out by the update: the channel still plays right after the
// call and is free one step later.
TEST(SoundManagerStart, StopWithZeroDurationStopsAtTheNextStep) {
    SoundWorld w(Manual);
    w.Ready({"Tone"});
    int ch = w.sm->PlaySe("Tone", 0, true);
    w.sm->StopSe(ch, 0.0f);
    EXPECT_TRUE(w.Se(ch).Playing());
    w.sm->ManualUpdate(0.0f);  // even a step of no time (0 · -inf must not become NaN)
    EXPECT_FALSE(w.Se(ch).Busy());
    w.sm->StopSe(99);  // out of range: ignored
    w.sm->StopSe(-1);
}

TEST(SoundManagerStart, StopByNameFadesEveryChannelOfThatClip) {
    SoundWorld w(Manual);
    w.Ready({"Tone", "Long"});
    // stopSame is off so that the second Tone gets channel 2 instead of restarting channel 0. The
    // stop by name then has two channels to find, with Long between them to be left alone.
    w.sm->PlaySe("Tone", 0, true, false);
    w.sm->PlaySe("Long", 0, true, false);
    w.sm->PlaySe("Tone", 0, true, false);
    w.sm->StopSe("Tone", 0.5f);
    // Three steps of 0.2 s make 0.6 s, just past the fade of 0.5 s.
    for (int i = 0; i < 3; ++i) w.sm->ManualUpdate(0.2f);
    EXPECT_FALSE(w.Se(0).Busy());
    EXPECT_TRUE(w.Se(1).Playing());
    EXPECT_FALSE(w.Se(2).Busy());
}

// ---- Fades that must still end up where they were asked to ----------------------------------

TEST(SoundManagerFades, FadeInEndsAtTheRequestedVolume) {
    SoundWorld w(Manual);
    w.Ready({"Music"});
    // The last two arguments are the fade-out of the old music and the fade-in of the new. The 3 s
    // stepped below are well past both, so any overshoot beyond -10 would show.
    w.sm->PlayBgm("Music", -10.0f, true, 0.5f, 1.0f);
    for (int i = 0; i < 30; ++i) w.sm->ManualUpdate(0.1f);
    EXPECT_FLOAT_EQ(w.Bgm(0).fadedVolume, -10.0f);
    EXPECT_FLOAT_EQ(w.Bgm(0).Volume(), -10.0f);
}

TEST(SoundManagerFades, FadeOutOfASoundBelowSilenceStillStops) {
    SoundWorld w(Manual);
    w.sm->masterVolume = 10.0f;  // -85 dB + 10 dB is audible, but the channel's own level is below -80
    w.Ready({"Tone"});
    int ch = w.sm->PlaySe("Tone", -85.0f, true);
    ASSERT_TRUE(w.Se(ch).Playing());
    // The fade would start at -85, already below the -80 at which fades end. It must count as
    // finished at the first step, or the looping sound would hold its channel for good.
    w.sm->StopSe(ch, 1.0f);
    w.sm->ManualUpdate(0.1f);
    EXPECT_FALSE(w.Se(ch).Busy());
}

// The clip lasts 5 ms and a frame about 17 ms, so the source is already silent when the manager
// first looks at it. The channel must tell that from a sound that has not started yet, and release
// both itself and the clip.
TEST(SoundManagerFades, ASoundShorterThanAFrameGivesItsChannelBack) {
    SoundWorld w;
    w.Ready({"Blip"});
    int ch = w.sm->PlaySe("Blip");
    w.Frames(3);
    EXPECT_FALSE(w.Se(ch).Busy());
    EXPECT_EQ(w.sm->clipManager->Find("Blip")->referenceCount, 0);
}

// ---- Music -----------------------------------------------------------------------------------

TEST(SoundManagerBgm, PlayBgmCrossFadesToTheSpareChannel) {
    // The two music channels take turns: a new piece goes to the spare one while the old one fades
    // out.
    SoundWorld w(Manual);
    w.Ready({"Music", "Music2"});
    w.sm->PlayBgm("Music");
    EXPECT_TRUE(w.Bgm(0).Playing());
    EXPECT_EQ(*w.sm->BgmName(), "Music");
    EXPECT_TRUE(w.sm->BgmLooping());
    w.sm->PlayBgm("Music");  // ignoreSame
    // The index still points at the spare channel, so the repeated call changed nothing. Had it
    // counted as a new piece, the index would have moved on.
    EXPECT_EQ(w.sm->nextBgmChannelIndex, 1);
    // The name changes with the call, although the new piece is not heard until the old one has
    // faded out.
    w.sm->PlayBgm("Music2", 0, true, 0.5f);
    EXPECT_EQ(*w.sm->BgmName(), "Music2");
    EXPECT_FALSE(w.Bgm(1).Playing());  // waits for the old music's fade-out
    w.sm->ManualUpdate(0.3f);
    EXPECT_TRUE(w.Bgm(0).Playing());
    EXPECT_FALSE(w.Bgm(1).Playing());
    // The fade is at 0.6 s of 0.5 s, so the old channel is freed in this step. The new one sees
    // that only in the next, for which a step of no time is enough.
    w.sm->ManualUpdate(0.3f);
    EXPECT_FALSE(w.Bgm(0).Busy());
    w.sm->ManualUpdate(0.0f);
    EXPECT_TRUE(w.Bgm(1).Playing());
    w.sm->StopBgm(0.0f);
    w.sm->ManualUpdate(0.0f);
    EXPECT_FALSE(w.sm->BgmPlaying());
}

TEST(SoundManagerBgm, ReserveWaitsForTheCurrentMusicToEnd) {
    SoundWorld w;
    w.Ready({"Music", "Music2"});
    // Not looping, because a reserved piece waits for the current one to end, and a loop never
    // does.
    w.sm->PlayBgm("Music", 0, false);  // one second, not looping
    w.Frames(2);
    w.sm->ReserveBgm("Music2");
    EXPECT_TRUE(w.sm->bgmReserved);
    EXPECT_TRUE(w.Bgm(0).Playing());  // left playing
    int frames = 0;
    while (w.Bgm(0).Busy() && frames < 120) {
        // The reserved channel is held by its paused flag for as long as the old music is busy.
        EXPECT_TRUE(w.Bgm(1).paused);
        w.Frames(1);
        ++frames;
    }
    // The piece lasts 60 frames and two had run before the reservation, which leaves 58.
    EXPECT_NEAR(frames, 58, 3);
    // The step that found the old music ended released the new channel; it starts at the next.
    EXPECT_FALSE(w.sm->bgmReserved);
    EXPECT_FALSE(w.Bgm(1).paused);
    EXPECT_FALSE(w.Bgm(1).Playing());
    w.Frames(1);
    EXPECT_TRUE(w.Bgm(1).Playing());
}

// The first step finds no music playing and lifts the pause, and the second starts the sound.
// These are the same two steps as after a piece that has ended.
TEST(SoundManagerBgm, ReserveWithNoMusicStartsTwoStepsLater) {
    SoundWorld w(Manual);
    w.Ready({"Music"});
    w.sm->ReserveBgm("Music");
    EXPECT_TRUE(w.Bgm(0).paused);
    w.sm->ManualUpdate(0.01f);
    EXPECT_FALSE(w.Bgm(0).paused);
    EXPECT_FALSE(w.Bgm(0).Playing());
    w.sm->ManualUpdate(0.01f);
    EXPECT_TRUE(w.Bgm(0).Playing());
}

// ---- Loading, errors and the cache -----------------------------------------------------------

TEST(SoundManagerClips, ALoadErrorIsLoggedOnceAndPlaysNothing) {
    SoundWorld w(Manual);
    // A file with a picture's extension loads as a texture, which gives the case of an asset that
    // exists but has the wrong type.
    w.content.Text("Sounds/Picture.png", "png");
    struct Case {
        const char* name;
        const char* message;
    } cases[] = {
        {"Nope", "can't load asset name=Nope"},
        {"Picture", "the asset is not AudioClip type=Texture2D"},
        {"../Sounds/Tone", "can't load asset name=../Sounds/Tone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogTap log;
        int ch = w.sm->PlaySe(c.name);
        // At this moment the manager cannot know that the load will fail, so it gives out a
        // channel and takes it back in the update after the error.
        EXPECT_NE(ch, SoundManager::InvalidChannel);  // taken while the load was still out
        w.audio->WaitForLoads();
        w.sm->ManualUpdate(0.1f);
        EXPECT_FALSE(w.Se(ch).Busy());
        EXPECT_EQ(log.Count(c.message, eng::LogType::Exception), 1);
        // The failure is remembered: a second play is refused at once, without a channel, a new
        // load or a second log entry.
        EXPECT_EQ(w.sm->PlaySe(c.name), SoundManager::InvalidChannel);
        w.sm->ManualUpdate(0.1f);
        EXPECT_EQ(log.Count(c.message, eng::LogType::Exception), 1);
    }
    // A broken clip does not cost a playing sound its channel.
    EXPECT_GE(w.sm->PlaySe("Tone"), 0);
}

TEST(SoundManagerClips, EvictionSkipsClipsInUseAndStillLoading) {
    SoundWorld w([](SoundManager& s) {
        s.autoUpdate = false;
        s.clipCacheSize = 2;
    });
    w.Ready({"Tone"});
    int ch = w.sm->PlaySe("Tone", 0, true);
    // The clip named last ranks as most recently used. With room for two, the search goes up from
    // the bottom: Tone is playing and stays, Short and Long are dropped, and Music remains.
    w.Ready({"Short", "Long", "Music"});  // ranked: Music, Long, Short, Tone
    auto& cm = *w.sm->clipManager;
    EXPECT_EQ(cm.Count(), 2);
    EXPECT_TRUE(cm.Find("Tone"));   // least recently used, but in use
    EXPECT_TRUE(cm.Find("Music"));
    EXPECT_FALSE(cm.Find("Short"));
    EXPECT_FALSE(cm.Find("Long"));
    EXPECT_TRUE(w.Se(ch).Playing());
    w.sm->Preload("Blip");
    // Of Blip, Music and Tone, the first is still loading and the last is playing, so Music is the
    // only one that can go.
    w.sm->ManualUpdate(0.0f);  // Blip still loading: the cache runs over instead
    EXPECT_TRUE(cm.Find("Blip"));
    EXPECT_TRUE(cm.Find("Tone"));
    EXPECT_EQ(cm.Count(), 2);
    EXPECT_FALSE(cm.Find("Music"));
}

TEST(SoundManagerClips, UnloadUnusedKeepsWhatChannelsHold) {
    SoundWorld w(Manual);
    w.Ready({"Tone", "Short", "Long"});
    // Looping, so that the channel holds its clip for as long as the test needs.
    w.sm->PlaySe("Long", 0, true);
    auto* res = w.engine.GetSystem<eng::Resources>();
    EXPECT_EQ(res->cachedCount(), 3u);
    w.sm->UnloadUnused();
    EXPECT_EQ(w.sm->clipManager->Count(), 1);
    // Dropping clips from the manager's own cache would free no memory if the engine's resource
    // cache still held them, so both counts must fall.
    EXPECT_EQ(res->cachedCount(), 1u);  // the engine lets go of the unloaded clips too
    EXPECT_TRUE(w.sm->clipManager->Find("Long"));
    EXPECT_NEAR(w.sm->clipManager->GetClipLength("Long"), 3.0f, 1e-3f);
    w.sm->StopAllSe();
    // With its channel stopped the clip has no references left. While a channel still used it, it
    // would have to stay.
    w.sm->clipManager->TryUnload("Long");  // nothing holds it now: gone at once
    EXPECT_EQ(w.sm->clipManager->Count(), 0);
}

TEST(SoundManagerLifecycle, StopAllLoopSeLeavesOneShots) {
    SoundWorld w(Manual);
    w.Ready({"Tone", "Long"});
    w.sm->PlaySe("Tone", 0, true);
    w.sm->PlaySe("Long");
    // Only channel 0 loops. The Long on channel 1 is a one-shot and plays on.
    w.sm->StopAllLoopSe();
    EXPECT_FALSE(w.Se(0).Busy());
    EXPECT_TRUE(w.Se(1).Playing());
    // No update runs between this call and the check, so the channel has to be free as soon as the
    // call returns.
    w.sm->StopAll(true);
    EXPECT_FALSE(w.Se(1).Busy());
}

TEST(SoundManagerLifecycle, DestroyReleasesClipsAndChannelObjects) {
    SoundWorld w;
    w.Ready({"Tone"});
    w.sm->PlaySe("Tone", 0, true);
    // The clip entry and a reference to the channel object are taken before the manager goes,
    // since afterwards there is nothing left to ask for them.
    auto clip = w.sm->clipManager->Find("Tone");
    eng::Ref<eng::SceneObject> channelObject(w.sm->sceneObject()->Find("SeChannel0"));
    w.engine.scene().Destroy(w.sm->sceneObject());
    w.Frames(1);
    EXPECT_EQ(clip->referenceCount, 0);
    // The entry outlives the manager because the test holds it, but it must have let go of the
    // audio data.
    EXPECT_FALSE(clip->AudioClip());
    EXPECT_TRUE(channelObject == nullptr);
}
