/*
 * Times simulated audio ads by the frame time the caller passes in. A fill goes from waiting to
 * available to taken; Take() halts its countdown until Release() draws a new one, so a caller must
 * pair them. The player keeps its own clock and treats the sound as optional, so an ad ends on
 * time even with no source or clip.
 */
#include "sdk/AudioAdPlayer.h"

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "sdk/Chance.h"

namespace sdk {

void AudioAdFill::Start() {
    // A repeated start must not push back a countdown that already runs.
    if (_started) return;
    _started = true;
    _untilNext = _s.firstFillSeconds;
}

double AudioAdFill::RefillSeconds() {
    return _s.refillSecondsMin + (_s.refillSecondsMax - _s.refillSecondsMin) * static_cast<double>(_random.Value());
}

AudioAdFill::Result AudioAdFill::Advance(double dt, bool online) {
    if (!_started || _available || _taken) return Result::None;
    _untilNext -= dt;
    if (_untilNext > 0) return Result::None;
    // Offline, the || stops before the fill draw, so that random number is used up by online
    // attempts only.
    if (!online || !Hit(_random.Value(), _s.fillRate)) {
        _untilNext = RefillSeconds();
        return Result::Missed;
    }
    _available = true;
    // Priced in whole cents, as networks report them.
    _ecpm = std::round((_s.ecpmMin + (_s.ecpmMax - _s.ecpmMin) * static_cast<double>(_random.Value())) * 100.0) / 100.0;
    return Result::Filled;
}

void AudioAdFill::Take() {
    _available = false;
    _taken = true;
}

void AudioAdFill::Release() {
    _taken = false;
    _available = false;
    _untilNext = RefillSeconds();
}

void AudioAdFill::Lose() {
    // Only a waiting ad can be lost. Restarting a running countdown here would put off the next
    // attempt on every offline frame.
    if (!_available) return;
    _available = false;
    _untilNext = RefillSeconds();
}

AudioAdPlayer::~AudioAdPlayer() = default;

eng::AudioSource* AudioAdPlayer::source() const { return _source.get(); }

void AudioAdPlayer::Start(double seconds) {
    _active = true;
    _paused = false;
    _elapsed = 0.0;
    _length = seconds;
    if (!_source) {
        eng::SceneObject* obj = _engine.scene().CreateObject(_objectName);
        _source = obj->AddComponent<eng::AudioSource>();
    }
    if (!_clipTried) {
        _clipTried = true;
        // Looked up at the first ad: the audio system is added after the SDKs.
        if (eng::Audio* audio = _engine.GetSystem<eng::Audio>()) _clip = audio->Load(kClipPath);
    }
    if (!_source || !_clip) return;
    _source->SetClip(_clip);
    _source->SetLoop(static_cast<double>(_clip->length()) < seconds);
    _source->Play();
}

void AudioAdPlayer::SetPaused(bool paused) {
    if (!_active || paused == _paused) return;
    _paused = paused;
    if (!_source) return;
    if (paused) _source->Pause();
    else _source->UnPause();
}

bool AudioAdPlayer::Advance(double dt) {
    if (!_active || _paused) return false;
    _elapsed += dt;
    // The small tolerance lets frame times that add up to just under the length still end the ad.
    if (_elapsed + 1e-9 < _length) return false;
    Stop();
    return true;
}

bool AudioAdPlayer::Advance(double dt, double& clickAt, bool& clicked) {
    const double before = _elapsed;
    const bool ended = Advance(dt);
    // With `clickAt` 3 in a 6 second ad, a frame from 2.99 to 3.01 reports the click. The last
    // frame counts as reaching the full length, since the tolerance can end the ad just short of
    // it.
    const double after = ended ? _length : _elapsed;
    clicked = clickAt >= 0 && before < clickAt && after >= clickAt;
    if (clicked) clickAt = -1.0;
    return ended;
}

void AudioAdPlayer::Stop() {
    _active = false;
    _paused = false;
    if (_source) _source->Stop();
}

}  // namespace sdk
