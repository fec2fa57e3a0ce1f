/*
 * Plays one clip through an OpenAL source that is created on first need. The public fields hold
 * the wanted settings; each setter stores its value first and then applies it, and EnsureSource
 * copies all of them to a new source, so settings made without a device are not lost. With
 * playOnAwake, Awake starts a background load and Update plays the clip once the request is done.
 * The weak context handle tells every call whether the source still exists.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include <AL/al.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

ENG_COMPONENT(eng::AudioSource, "AudioSource") {
    r.Field("clip", &eng::AudioSource::clipPath)
        .Field("volume", &eng::AudioSource::volume)
        .Field("pitch", &eng::AudioSource::pitch)
        .Field("loop", &eng::AudioSource::loop)
        .Field("playOnAwake", &eng::AudioSource::playOnAwake);
}

namespace eng {

AudioSource::~AudioSource() { Release(); }

// Returns true with the context current and _source usable. On false, callers skip their OpenAL
// calls.
bool AudioSource::EnsureSource() {
    if (_source) {
        auto l = _life.lock();
        if (!l) {
            _source = 0;  // the device went away and took the source with it
            return false;
        }
        l->MakeCurrent();
        return true;
    }
    Audio* audio = hasEngine() ? engine().GetSystem<Audio>() : nullptr;
    auto l = audio ? audio->life().lock() : nullptr;
    if (!l) return false;
    l->MakeCurrent();
    // Clears any earlier error, so the check below reports on alGenSources alone.
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) return false;
    _source = s;
    _life = l;
    // Relative to the listener at position zero keeps the sound centred wherever the listener is.
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s, AL_POSITION, 0, 0, 0);
    alSourcef(s, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
    alSourcef(s, AL_PITCH, std::max(pitch, 1e-4f));
    alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    if (_clip) alSourcei(s, AL_BUFFER, static_cast<ALint>(_clip->buffer()));
    return true;
}

void AudioSource::Release() {
    if (_source) {
        if (auto l = _life.lock()) {
            l->MakeCurrent();
            alSourceStop(_source);
            // Detaches the buffer before the clip reference is dropped below, as OpenAL will not
            // delete a buffer still attached to a source.
            alSourcei(_source, AL_BUFFER, 0);
            alDeleteSources(1, &_source);
        }
        _source = 0;
    }
    _clip.reset();
    _pending.reset();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> c) {
    if (c == _clip) return;
    if (EnsureSource()) {
        // OpenAL rejects a buffer change on a playing or paused source, so it is stopped first.
        // The old clip is let go only after its buffer is detached.
        alSourceStop(_source);
        alSourcei(_source, AL_BUFFER, c ? static_cast<ALint>(c->buffer()) : 0);
    }
    _clip = std::move(c);
}

void AudioSource::SetVolume(float v) {
    // The field keeps the value as given while the gain is clamped: 1.5 is stored but plays at
    // 1.0.
    volume = v;
    if (EnsureSource()) alSourcef(_source, AL_GAIN, std::clamp(v, 0.0f, 1.0f));
}

void AudioSource::SetPitch(float p) {
    pitch = p;
    // OpenAL refuses a pitch of 0 or below; the smallest positive one is as close as it gets.
    if (EnsureSource()) alSourcef(_source, AL_PITCH, std::max(p, 1e-4f));
}

void AudioSource::SetLoop(bool l) {
    loop = l;
    if (EnsureSource()) alSourcei(_source, AL_LOOPING, l ? AL_TRUE : AL_FALSE);
}

void AudioSource::Play() {
    if (!_clip) return;
    // Without a source the sound counts as finished at once, so code waiting on isFinished does
    // not hang.
    _playedSilently = !EnsureSource();
    if (!_playedSilently) alSourcePlay(_source);
}

void AudioSource::Stop() {
    // Also cancels a pending playOnAwake load, which would otherwise start playing later.
    _pending.reset();
    _playedSilently = false;
    if (EnsureSource()) alSourceStop(_source);
}

void AudioSource::Pause() {
    if (EnsureSource() && isPlaying()) alSourcePause(_source);
}

void AudioSource::UnPause() {
    // Resumes only a paused source, because alSourcePlay on a playing one restarts it from the
    // beginning.
    if (EnsureSource() && isPaused()) alSourcePlay(_source);
}

namespace {
ALint StateOf(unsigned int source) {
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}
}  // namespace

bool AudioSource::isPlaying() const {
    auto l = _life.lock();
    if (!_source || !l) return false;
    l->MakeCurrent();
    return StateOf(_source) == AL_PLAYING;
}

bool AudioSource::isPaused() const {
    auto l = _life.lock();
    if (!_source || !l) return false;
    l->MakeCurrent();
    return StateOf(_source) == AL_PAUSED;
}

bool AudioSource::isFinished() const {
    auto l = _life.lock();
    // A source that was never played is in the initial state and so not finished; one ended by
    // Stop is.
    if (!_source || !l) return _playedSilently;
    l->MakeCurrent();
    return StateOf(_source) == AL_STOPPED;
}

float AudioSource::time() const {
    auto l = _life.lock();
    if (!_source || !l) return 0.0f;
    l->MakeCurrent();
    ALfloat t = 0;
    alGetSourcef(_source, AL_SEC_OFFSET, &t);
    return t;
}

void AudioSource::SetTime(float seconds) {
    // Clamped to the clip's length, since OpenAL refuses offsets outside the buffer.
    if (_clip && EnsureSource()) alSourcef(_source, AL_SEC_OFFSET, std::clamp(seconds, 0.0f, _clip->length()));
}

void AudioSource::Awake() {
    if (!playOnAwake || clipPath.empty()) return;
    if (Audio* audio = hasEngine() ? engine().GetSystem<Audio>() : nullptr) _pending = audio->LoadAsync(clipPath.path);
}

void AudioSource::Update() {
    if (!_pending || !_pending->isDone()) return;
    // Moving the request out clears _pending, so the result is handled once, whether it is a clip
    // or an error.
    auto req = std::move(_pending);
    if (!req->asset()) {
        Log::Error("[AudioSource] " + sceneObject()->Path() + ": " + req->error());
        return;
    }
    SetClip(req->asset());
    Play();
}

void AudioSource::OnDestroy() { Release(); }

}  // namespace eng
