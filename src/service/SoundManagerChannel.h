// Zelto::SoundManager::Channel: one audio source of the sound manager (a BGM or SE channel) with its
// play request (waiting for a delay or a clip load), its fade, and the clip it holds a reference on.
// States: idle -> requested (playRequested; or held while paused) -> playing -> idle, by a stop, by a
// fade reaching silence, or by the sound ending by itself.
#pragma once
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/Ref.h"
#include "service/SoundManager.h"

namespace eng {
class AudioSource;
class Engine;
}  // namespace eng

namespace Zelto {

class SoundManager::Channel {
public:
    // `engine` (may be null) gives the clock that dates a sound's end.
    Channel(eng::Ref<eng::AudioSource> source, eng::Engine* engine);
    ~Channel();

    eng::Ref<eng::AudioSource> source;
    bool playRequested = false;
    bool actuallyStarted = false;
    float delay = 0.0f;
    float fadeSpeed = 0.0f;    // dB per second; 0 when no fade runs
    float fadedVolume = 0.0f;  // dB, before the master and group volumes
    bool paused = false;       // while true the channel is not stepped at all

    bool Playing() const { return _playing; }
    const std::shared_ptr<SoundManager::Clip>& Clip() const { return _clip; }
    float BaseVolume() const { return _baseVolume; }
    float Volume() const { return _volume; }
    // Local clock seconds; the greatest double for looping sounds.
    double EstimatedEndTime() const { return _estimatedEndTime; }
    bool Busy() const { return playRequested || _playing; }
    std::optional<std::string_view> ClipName() const;
    bool Looping() const;

    void RequestPlay(const std::shared_ptr<SoundManager::Clip>& clip, float baseVolume, float volumeModifier, bool loop,
                     float pitch, float delay, float fadeDuration, bool startWithPaused, float silenceDb);
    void ManualUpdate(float deltaTime, float volumeModifier, float silenceDb);
    // Fades out to `silenceDb` over `fadeDuration` seconds (0: stops at the next step).
    void Stop(float fadeDuration, float silenceDb);
    void StopImmediately();

private:
    void UpdateVolume(float volumeModifier);

    double LocalNow() const;

    eng::Engine* _engine;
    bool _playing = false;
    std::shared_ptr<SoundManager::Clip> _clip;
    float _baseVolume = 0.0f;
    float _volume = 0.0f;
    double _estimatedEndTime = 0.0;
};

}  // namespace Zelto
