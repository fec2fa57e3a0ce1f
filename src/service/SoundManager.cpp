/*
 * Plays named sound effects on a fixed pool of channels and music on a pair of channels that take
 * turns. A play request picks a channel, gets the clip from the clip manager and passes both to
 * RequestPlay; ManualUpdate then steps the clips and channels and starts reserved music. Volumes
 * are in decibels and are added up. Awake creates the channels and the clip manager, and OnDestroy
 * removes them; PlaySe, Preload and ManualUpdate do nothing while there is no clip manager.
 */
#include "service/SoundManager.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

// seChannelCount takes effect in Awake, which builds that many channels; a later change adds none.
// silenceDb is passed along with each play, stop and step, so a change to it applies from the next
// call.
ENG_COMPONENT(Zelto::SoundManager, "SoundManager") {
    r.Field("seChannelCount", &Zelto::SoundManager::seChannelCount)
        .Field("masterVolume", &Zelto::SoundManager::masterVolume)
        .Field("bgmVolume", &Zelto::SoundManager::bgmVolume)
        .Field("seVolume", &Zelto::SoundManager::seVolume)
        .Field("muted", &Zelto::SoundManager::muted)
        .Field("assetRootPath", &Zelto::SoundManager::assetRootPath)
        .Field("silenceDb", &Zelto::SoundManager::silenceDb)
        .Field("clipCacheSize", &Zelto::SoundManager::clipCacheSize)
        .Field("autoUpdate", &Zelto::SoundManager::autoUpdate);
}

namespace Zelto {

SoundManager::SoundManager() = default;
SoundManager::~SoundManager() = default;

// 1 gives 0 dB, 0.1 gives -20 dB and 0.5 about -6 dB. Zero and below have no logarithm and give
// the lowest finite float, so sums with ordinary volumes remain finite.
float SoundManager::ToDecibel(float linear) {
    return linear > 0.0f ? 20.0f * std::log10(linear) : std::numeric_limits<float>::lowest();
}

float SoundManager::FromDecibel(float decibel) { return std::pow(10.0f, decibel / 20.0f); }

// Each channel gets a scene object of its own with one audio source, which OnDestroy destroys
// again.
std::unique_ptr<SoundManager::Channel> SoundManager::MakeChannel(const std::string& name) {
    eng::SceneObject* obj = sceneObject()->scene()->CreateObject(name, sceneObject());
    return std::make_unique<Channel>(eng::Ref<eng::AudioSource>(obj->AddComponent<eng::AudioSource>()), EngineOrNull());
}

void SoundManager::Awake() {
    if (seChannelCount < 0) {
        eng::Log::Warning("[SoundManager.Awake] " + sceneObject()->Path() + ": seChannelCount " +
                          std::to_string(seChannelCount) + " is below 0; no sound-effect channels");
        seChannelCount = 0;
    }
    bgmChannels[0] = MakeChannel("BgmChannel0");
    bgmChannels[1] = MakeChannel("BgmChannel1");
    seChannels.clear();
    for (int i = 0; i < seChannelCount; ++i) seChannels.push_back(MakeChannel("SeChannel" + std::to_string(i)));
    clipManager = std::make_unique<ClipManager>(assetRootPath, clipCacheSize, EngineOrNull());
}

void SoundManager::Update() {
    // Unscaled time keeps fades and delays running at normal speed when the game slows or pauses
    // its clock. With autoUpdate off, the owner has to call ManualUpdate itself.
    if (autoUpdate) ManualUpdate(engine().time.unscaledDeltaTime());
}

void SoundManager::OnDestroy() {
    eng::Scene* scene = sceneObject() ? sceneObject()->scene() : nullptr;
    auto drop = [scene](std::unique_ptr<Channel>& ch) {
        if (!ch) return;
        // The sound stops before its scene object is destroyed. The source is tested because that
        // object may already be gone.
        ch->StopImmediately();
        if (scene && ch->source) scene->Destroy(ch->source->sceneObject());
        ch.reset();
    };
    for (auto& ch : bgmChannels) drop(ch);
    for (auto& ch : seChannels) drop(ch);
    seChannels.clear();
    if (clipManager) clipManager->Dispose();
    clipManager.reset();
}

// ---- Sound effects -------------------------------------------------------------------------

int SoundManager::PlaySe(std::string_view name, float volume, bool loop, bool stopSame, float pitch, float delay,
                         bool useNativeAudio) {
    // The three volumes add up, and reaching the limit exactly counts as silent: with silenceDb at
    // -80, volumes of -40, -30 and -10 start nothing.
    if (muted || masterVolume + seVolume + volume <= silenceDb || !clipManager) return InvalidChannel;
    // A clip known to be broken starts nothing: handing out a channel would let the caller stop or
    // retune whatever that channel still plays.
    if (auto known = clipManager->Find(name); known && known->HasException()) return InvalidChannel;

    // One pass finds three candidates: the first free channel, the busy one that ends soonest, and
    // with stopSame the one already playing this name. With busy channels ending at 3.0, never
    // (looping) and 2.0, the third is reused.
    int idle = -1, earliest = -1, same = -1;
    for (int i = 0; i < static_cast<int>(seChannels.size()); ++i) {
        Channel& ch = *seChannels[i];
        if (!ch.Busy()) {
            if (idle < 0) idle = i;
            continue;
        }
        if (stopSame && ch.ClipName() == name) {
            ch.StopImmediately();
            same = i;
            break;
        }
        // Looping sounds end at the greatest time and are never cut off.
        if (ch.EstimatedEndTime() < std::numeric_limits<double>::max() &&
            (earliest < 0 || ch.EstimatedEndTime() < seChannels[earliest]->EstimatedEndTime()))
            earliest = i;
    }
    // No candidate is left when there are no channels or all of them loop. The clip is loaded only
    // after this check, so a rejected request loads nothing.
    int index = same >= 0 ? same : idle >= 0 ? idle : earliest;
    if (index < 0) return InvalidChannel;

    auto clip = clipManager->Load(name, useNativeAudio);
    seChannels[index]->RequestPlay(clip, volume, SeModifier(), loop, pitch, delay, 0.0f, false, silenceDb);
    return index;
}

// An index names a channel, not a sound: once PlaySe reuses the channel, an index kept from before
// acts on the newer sound.
bool SoundManager::ValidSe(int i) const { return i >= 0 && i < static_cast<int>(seChannels.size()); }

void SoundManager::StopSe(int channelIndex, float fadeDuration) {
    if (ValidSe(channelIndex)) seChannels[channelIndex]->Stop(fadeDuration, silenceDb);
}

void SoundManager::StopSe(std::string_view name, float fadeDuration) {
    for (auto& ch : seChannels)
        if (ch->ClipName() == name) ch->Stop(fadeDuration, silenceDb);
}

void SoundManager::SetSePitch(int channelIndex, float pitch) {
    if (ValidSe(channelIndex) && seChannels[channelIndex]->source) seChannels[channelIndex]->source->SetPitch(pitch);
}

void SoundManager::SetSeVolume(int channelIndex, float volume) {
    if (ValidSe(channelIndex)) seChannels[channelIndex]->fadedVolume = volume;
}

void SoundManager::StopAllLoopSe() {
    for (auto& ch : seChannels)
        if (ch->Looping()) ch->StopImmediately();
}

void SoundManager::StopAllSe() {
    for (auto& ch : seChannels) ch->StopImmediately();
}

// ---- Music ---------------------------------------------------------------------------------

void SoundManager::PlayBgm(std::string_view name, float volume, bool loop, float fadeOutDuration,
                           float fadeInDuration, float overlapDuration, bool ignoreSame) {
    // Returning here leaves the present music untouched. StopBgm calls ChangeBgm directly, so it
    // still works while muted.
    if (muted || masterVolume + bgmVolume + volume <= silenceDb) return;
    ChangeBgm(name, volume, loop, fadeOutDuration, fadeInDuration, overlapDuration, ignoreSame);
}

void SoundManager::ReserveBgm(std::string_view name, float volume, bool loop, float fadeInDuration, bool ignoreSame) {
    // No fade-out is passed, because reserved music waits until the present music has ended by
    // itself.
    PlayBgm(name, volume, loop, 0.0f, fadeInDuration, OverlapDurationUntilEnd, ignoreSame);
}

void SoundManager::StopBgm(float fadeDuration) { ChangeBgm(std::nullopt, 0.0f, false, fadeDuration, 0.0f, 0.0f, false); }

void SoundManager::StopAll(bool immediately) {
    // The flag concerns only the music, which otherwise fades for half a second; effects are cut
    // at once either way.
    StopBgm(immediately ? 0.0f : 0.5f);
    StopAllSe();
}

// Starts `name` on the channel whose turn it is and ends the music on the other one; without a
// name it only ends the music. The channel at 1 - nextBgmChannelIndex is the current one.
void SoundManager::ChangeBgm(std::optional<std::string_view> name, float volume, bool loop, float fadeOutDuration,
                             float fadeInDuration, float overlapDuration, bool ignoreSame) {
    if (!bgmChannels[0] || !bgmChannels[1]) return;
    // This test comes before any stop, so music that is already current plays on without a
    // restart.
    if (ignoreSame && name) {
        auto current = BgmName();
        if (current && *current == *name) return;
    }
    // A reservation does not stop the current channel. The new clip is requested in a paused
    // state, and ManualUpdate releases it.
    if (overlapDuration <= OverlapDurationUntilEnd) {
        bgmReserved = true;
        overlapDuration = 0.0f;
        fadeOutDuration = 0.0f;
    } else {
        bgmReserved = false;
        Channel& current = *bgmChannels[1 - nextBgmChannelIndex];
        if (current.Busy()) {
            current.Stop(fadeOutDuration, silenceDb);
        } else {
            // With nothing to fade out, the new music need not wait. A negative overlap is kept,
            // as it asks for a pause: -1 gives a delay of 0 - (-1) = 1 second.
            fadeOutDuration = 0.0f;
            if (overlapDuration > 0.0f) overlapDuration = 0.0f;
        }
    }
    if (name && !name->empty() && clipManager) {
        auto clip = clipManager->Load(*name);
        // The delay is the fade-out less the overlap: a fade-out of 2 seconds with an overlap of
        // 0.5 starts the new music after 1.5 seconds.
        bgmChannels[nextBgmChannelIndex]->RequestPlay(clip, volume, BgmModifier(), loop, 1.0f,
                                                      fadeOutDuration - overlapDuration, fadeInDuration, bgmReserved,
                                                      silenceDb);
    }
    // The turn passes even when no clip was requested. BgmName and BgmLooping rely on this to find
    // the current channel.
    nextBgmChannelIndex = 1 - nextBgmChannelIndex;
}

bool SoundManager::BgmPlaying() const {
    return (bgmChannels[0] && bgmChannels[0]->Playing()) || (bgmChannels[1] && bgmChannels[1]->Playing());
}

bool SoundManager::BgmLooping() const {
    const auto& ch = bgmChannels[1 - nextBgmChannelIndex];
    return ch && ch->Playing() && ch->Looping();
}

std::optional<std::string> SoundManager::BgmName() const {
    const auto& ch = bgmChannels[1 - nextBgmChannelIndex];
    if (!ch) return std::nullopt;
    auto n = ch->ClipName();
    return n ? std::optional<std::string>(std::string(*n)) : std::nullopt;
}

// ---- Loading and stepping ------------------------------------------------------------------

void SoundManager::Preload(std::string_view name, bool useNativeAudio) {
    if (clipManager) clipManager->Load(name, useNativeAudio);
}

void SoundManager::Preload(const std::vector<std::string>& names, bool useNativeAudio) {
    for (auto& n : names) Preload(n, useNativeAudio);
}

bool SoundManager::IsClipLoading(std::string_view name) const { return clipManager && clipManager->IsLoading(name); }

bool SoundManager::IsAnyClipLoading(const std::vector<std::string>& names) const {
    for (auto& n : names)
        if (IsClipLoading(n)) return true;
    return false;
}

void SoundManager::UnloadUnused() {
    if (clipManager) clipManager->UnloadUnused();
}

void SoundManager::ManualUpdate(float deltaTime) {
    // The clip manager is created after the channels, so once it exists both music channels can be
    // used without a test of their own.
    if (!clipManager) return;
    clipManager->ManualUpdate(deltaTime);
    for (auto& ch : seChannels) ch->ManualUpdate(deltaTime, SeModifier(), silenceDb);
    for (auto& ch : bgmChannels) ch->ManualUpdate(deltaTime, BgmModifier(), silenceDb);
    // After the switch in ChangeBgm, the next index points at the older music. When that channel
    // is no longer busy, the reserved one is unpaused. Checking after the channels were stepped
    // lets this happen in the same call in which the older music ends.
    if (bgmReserved && !bgmChannels[nextBgmChannelIndex]->Busy()) {
        bgmChannels[1 - nextBgmChannelIndex]->paused = false;
        bgmReserved = false;
    }
}

}  // namespace Zelto
