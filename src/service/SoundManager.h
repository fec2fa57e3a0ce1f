// Zelto::SoundManager: music (BGM) on two cross-fading channels and sound effects (SE) on a small
// pool of channels, with clips loaded by name in the background and kept in a bounded,
// least-recently-used cache. Every volume is in decibels (0 full, `silenceDb` silent) and is added
// to the master and group volumes before it reaches a source.
//
// A component of the first scene; its channels are made in Awake (so settings placed in content
// apply), and it steps itself every frame with unscaled time unless `autoUpdate` is off. Sound
// effects the game plays: PlaySe("DragStart", -20), PlaySe("LevelClear", -15), a level's own
// sounds at 0 dB; StopAllSe() after every level.
#pragma once
#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace Zelto {

class SoundManager : public eng::Component {
public:
    class Channel;
    class Clip;
    class ClipManager;

    // Returned by PlaySe when nothing was started.
    static constexpr int InvalidChannel = std::numeric_limits<int>::min() + 1;
    // As an overlap duration: start the new music only once the current music has ended.
    static constexpr float OverlapDurationUntilEnd = -std::numeric_limits<float>::infinity();

    // Settings (content fields).
    int seChannelCount = 4;
    float masterVolume = 0.0f;
    float bgmVolume = 0.0f;
    float seVolume = 0.0f;
    bool muted = false;
    std::string assetRootPath = "Sounds";
    float silenceDb = -80.0f;
    int clipCacheSize = 32;
    bool autoUpdate = true;

    // Run-time state.
    std::vector<std::unique_ptr<Channel>> seChannels;
    std::array<std::unique_ptr<Channel>, 2> bgmChannels;
    int nextBgmChannelIndex = 0;
    std::unique_ptr<ClipManager> clipManager;
    bool bgmReserved = false;

    SoundManager();
    ~SoundManager() override;

    // 20·log10(v) for v > 0, else the lowest finite float.
    static float ToDecibel(float linear);
    static float FromDecibel(float decibel);

    // Sound effects. PlaySe returns the SE channel used, or InvalidChannel.
    int PlaySe(std::string_view name, float volume = 0.0f, bool loop = false, bool stopSame = true,
               float pitch = 1.0f, float delay = 0.0f, bool useNativeAudio = false);
    void StopSe(int channelIndex, float fadeDuration = 0.0f);
    void StopSe(std::string_view name, float fadeDuration = 0.0f);
    void StopSe(const char* name, float fadeDuration = 0.0f) { StopSe(std::string_view(name), fadeDuration); }
    void SetSePitch(int channelIndex, float pitch);
    void SetSeVolume(int channelIndex, float volume);
    void StopAllLoopSe();
    void StopAllSe();

    // Music.
    void PlayBgm(std::string_view name, float volume = 0.0f, bool loop = true, float fadeOutDuration = 0.5f,
                 float fadeInDuration = 0.0f, float overlapDuration = 0.0f, bool ignoreSame = true);
    void ReserveBgm(std::string_view name, float volume = 0.0f, bool loop = true, float fadeInDuration = 0.0f,
                    bool ignoreSame = true);
    void StopBgm(float fadeDuration = 0.5f);
    void StopAll(bool immediately = false);
    bool BgmPlaying() const;
    bool BgmLooping() const;
    std::optional<std::string> BgmName() const;

    // Loading.
    void Preload(std::string_view name, bool useNativeAudio = false);
    void Preload(const std::vector<std::string>& names, bool useNativeAudio = false);
    bool IsClipLoading(std::string_view name) const;
    bool IsAnyClipLoading(const std::vector<std::string>& names) const;
    void UnloadUnused();

    // One step of every channel and of the clip cache.
    void ManualUpdate(float deltaTime);

    float MasterVolume() const { return masterVolume; }
    void SetMasterVolume(float v) { masterVolume = v; }
    bool Muted() const { return muted; }
    void SetMuted(bool m) { muted = m; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::unique_ptr<Channel> MakeChannel(const std::string& name);
    eng::Engine* EngineOrNull() const { return hasEngine() ? &engine() : nullptr; }
    // PlayBgm from step 2 on; no name only fades the current music out.
    void ChangeBgm(std::optional<std::string_view> name, float volume, bool loop, float fadeOutDuration,
                   float fadeInDuration, float overlapDuration, bool ignoreSame);
    bool ValidSe(int channelIndex) const;
    float SeModifier() const { return seVolume + masterVolume; }
    float BgmModifier() const { return bgmVolume + masterVolume; }
};

}  // namespace Zelto

// The nested types, complete for every user of the manager.
#include "service/SoundManagerChannel.h"
#include "service/SoundManagerClip.h"
#include "service/SoundManagerClipManager.h"
