#include "service/SoundManagerChannel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "service/SoundManagerClip.h"

namespace Zelto {

namespace {
constexpr float kInstant = -std::numeric_limits<float>::infinity();
}  // namespace

SoundManager::Channel::Channel(eng::Ref<eng::AudioSource> s, eng::Engine* engine) : source(std::move(s)), _engine(engine) {}

double SoundManager::Channel::LocalNow() const { return _engine ? _engine->clock().LocalNow() : 0.0; }

SoundManager::Channel::~Channel() = default;

std::optional<std::string_view> SoundManager::Channel::ClipName() const {
    if (!_clip) return std::nullopt;
    return std::string_view(_clip->Name());
}

bool SoundManager::Channel::Looping() const { return source && source->loop; }

void SoundManager::Channel::RequestPlay(const std::shared_ptr<SoundManager::Clip>& clip, float baseVolume,
                                        float volumeModifier, bool loop, float pitch, float playDelay,
                                        float fadeDuration, bool startWithPaused, float silenceDb) {
    if (!clip || clip->HasException()) return;
    StopImmediately();
    _baseVolume = baseVolume;
    _volume = baseVolume;
    if (source) {
        source->SetLoop(loop);
        source->SetPitch(pitch);
    }
    _clip = clip;
    _clip->Refer();
    playRequested = true;
    if (fadeDuration == 0.0f) {
        fadeSpeed = 0.0f;
        fadedVolume = baseVolume;
    } else {
        fadeSpeed = (baseVolume - silenceDb) / fadeDuration;
        fadedVolume = silenceDb;
    }
    if (source) source->SetVolume(FromDecibel(fadedVolume + volumeModifier));
    delay = playDelay;
    paused = startWithPaused;
    ManualUpdate(0.0f, volumeModifier, silenceDb);
    _estimatedEndTime = loop ? std::numeric_limits<double>::max() : LocalNow() + _clip->Length();
}

void SoundManager::Channel::ManualUpdate(float deltaTime, float volumeModifier, float silenceDb) {
    if (paused) return;
    if (playRequested) {
        float taken = delay;
        delay -= deltaTime;
        if (taken > 0.0f || (_clip && _clip->Loading())) return;
        playRequested = false;
        if (_clip && _clip->AudioClip() && source) {
            source->SetClip(_clip->AudioClip());
            source->Play();
            _playing = true;
        } else {
            StopImmediately();  // a failed load: drop the request and the reference, no sound
            return;
        }
    }
    if (!_playing) return;
    if (fadeSpeed != 0.0f) {
        // An infinite speed is an instant stop whatever the frame time (0 · ∞ would be NaN).
        float step = std::isinf(fadeSpeed) ? fadeSpeed : fadeSpeed * deltaTime;
        // A fade-in ends at the volume asked for (never above 0 dB).
        float upper = fadeSpeed > 0.0f ? std::min(0.0f, _baseVolume) : 0.0f;
        fadedVolume = std::clamp(fadedVolume + step, silenceDb, std::max(upper, silenceDb));
        if (fadeSpeed < 0.0f && fadedVolume <= silenceDb) {
            StopImmediately();
            return;
        }
    }
    UpdateVolume(volumeModifier);
}

void SoundManager::Channel::UpdateVolume(float volumeModifier) {
    if (!source) {
        StopImmediately();
        return;
    }
    if (source->isPlaying()) {
        float total = fadedVolume + volumeModifier;
        if (total != _volume) {
            _volume = total;
            source->SetVolume(FromDecibel(total));
        }
        if (source->time() != 0.0f) actuallyStarted = true;
    } else if (actuallyStarted || source->isFinished()) {
        // Ended by itself. A sound shorter than a frame may end before its position was ever seen
        // off 0; the source's own end state catches that.
        StopImmediately();
    }
}

void SoundManager::Channel::Stop(float fadeDuration, float silenceDb) {
    // A zero duration, or a sound already at or below silence (whose "fade out" would rise), stops
    // at the next step.
    if (fadeDuration <= 0.0f || _baseVolume <= silenceDb)
        fadeSpeed = kInstant;
    else
        fadeSpeed = (silenceDb - _baseVolume) / fadeDuration;
}

void SoundManager::Channel::StopImmediately() {
    if (source) {
        source->Stop();
        source->SetClip(nullptr);  // so an evicted clip's buffer is really freed
    }
    if (_clip) _clip->Release();
    _clip.reset();
    playRequested = false;
    actuallyStarted = false;
    _playing = false;
}

}  // namespace Zelto
