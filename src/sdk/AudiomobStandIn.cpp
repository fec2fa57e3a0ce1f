/*
 * Simulates an ad network in which one ad at a time, across all units, can play. PlayAd() claims
 * the unit at once and posts Begin(), which starts the player and reports the start and the
 * payment; Tick() then advances the fills and the player, and calls End() when the ad's time is
 * up. `_playingUnit` is the shared lock: it is set from the claim until End(), and a negative
 * value means free. Initialize() must have answered with success before any ad is available.
 */
#include "sdk/AudiomobStandIn.h"

#include "sdk/Chance.h"

namespace sdk {

namespace {
// What a forced test ad is worth.
constexpr double kTestAdEcpm = 1.0;
}  // namespace

AudiomobStandIn::AudiomobStandIn(eng::Engine& engine, AudioAdNetworkSettings settings, SdkDispatcher& dispatcher,
                                 uint32_t seed)
    : _settings(settings), _dispatcher(dispatcher), _random(seed), _player(engine, "AudiomobAudioAd") {
    // The fills keep references to `_settings` and `_random`, so changes made through settings()
    // reach them, and both members must stay declared before `_units`.
    for (Unit& u : _units) u.fill = std::make_unique<AudioAdFill>(_settings, _random);
}

AudiomobStandIn::~AudiomobStandIn() {
    // Posted callbacks capture `this`, so the dispatcher has to drop them before the members go.
    _dispatcher.Forget(this);
    _player.Stop();
}

void AudiomobStandIn::Initialize(std::function<void(bool)> done) {
    if (_initializing) return;
    _initializing = true;
    _dispatcher.Post(this, _settings.initLatencyFrames, [this, done = std::move(done)] {
        _initializing = false;
        _initialized = !_settings.initFails;
        // Only the unit the game plays is filled: a unit nobody asks for would report misses.
        if (_initialized) Of(AudiomobAdUnit::SkippableRectangle).fill->Start();
        if (done) done(_initialized);
    });
}

bool AudiomobStandIn::IsAdAvailable(AudiomobAdUnit unit) const {
    if (!_initialized || _playingUnit >= 0) return false;
    return _forceTestAds || Of(unit).fill->available();
}

AudiomobAdStatus AudiomobStandIn::GetAdStatus(AudiomobAdUnit unit) const { return Of(unit).status; }

AudiomobEcpm AudiomobStandIn::GetAdEcpm(AudiomobAdUnit unit) const {
    const Unit& u = Of(unit);
    double v = u.status != AudiomobAdStatus::Idle ? u.ecpm : u.fill->available() ? u.fill->ecpm()
                                                             : _forceTestAds       ? kTestAdEcpm
                                                                                   : 0.0;
    return {static_cast<float>(v), "USD"};
}

void AudiomobStandIn::Fail(const std::string& text, AudiomobFailReason reason) {
    // Uses the same delay as a successful start, so either answer to PlayAd() comes equally late.
    _dispatcher.Post(this, _settings.answerLatencyFrames, [this, text, reason] {
        _onFailed(text, reason);
    });
}

void AudiomobStandIn::PlayAd(AudiomobAdUnit unit) {
    Unit& u = Of(unit);
    const std::string name = AdUnitName(unit);
    if (_playingUnit >= 0) return Fail("an ad is already playing", AudiomobFailReason::PlaybackFailed);
    if (!IsAdAvailable(unit)) return Fail("no ad is loaded for " + name, AudiomobFailReason::PlaybackFailed);
    // A filled ad is used first even when test ads are forced; a test ad leaves the fill schedule
    // alone.
    const bool testAd = !u.fill->available();
    u.ecpm = testAd ? kTestAdEcpm : u.fill->ecpm();
    if (!testAd) u.fill->Take();
    if (Hit(_random.Value(), _settings.showFailureRate)) {
        if (!testAd) u.fill->Release();
        return Fail("the ad's audio could not be played", AudiomobFailReason::PlaybackFailed);
    }
    // Claimed before the delayed start, so a second PlayAd() in those frames fails.
    _playingUnit = static_cast<int>(unit);
    u.status = AudiomobAdStatus::Playing;
    _dispatcher.Post(this, _settings.answerLatencyFrames, [this, unit] {
        Begin(unit);
    });
}

void AudiomobStandIn::Begin(AudiomobAdUnit unit) {
    if (_playingUnit != static_cast<int>(unit)) return;
    const double length = _settings.adSecondsMin +
                          (_settings.adSecondsMax - _settings.adSecondsMin) * static_cast<double>(_random.Value());
    // A tap comes halfway through, at 3.0 for a 6 second ad; -1 means none.
    _clickAt = Hit(_random.Value(), _settings.clickRate) ? length * 0.5 : -1.0;
    _player.Start(length);
    // PauseAd() may come before the start, when SetPaused() does nothing on the inactive player,
    // so the pause is applied again here.
    if (Of(unit).status == AudiomobAdStatus::Paused) _player.SetPaused(true);
    ++_sequence;
    _onStatus(_sequence, AudiomobPlaybackStatus::Started);
    ++_impressions;
    _onPaid(AudiomobAd{"audiomob-ad-" + std::to_string(_impressions), AdUnitName(unit)});
}

void AudiomobStandIn::End() {
    if (_playingUnit < 0) return;
    Unit& u = _units[static_cast<size_t>(_playingUnit)];
    _player.Stop();
    u.status = AudiomobAdStatus::Idle;
    // A test ad did not take the fill, so an ad filled meanwhile stays available.
    if (u.fill->taken()) u.fill->Release();
    // Freed before Completed is raised, so a listener that calls PlayAd() is not refused as
    // already playing.
    _playingUnit = -1;
    _clickAt = -1.0;
    _onStatus(_sequence, AudiomobPlaybackStatus::Completed);
}

void AudiomobStandIn::PauseAd(AudiomobAdUnit unit) {
    Unit& u = Of(unit);
    if (u.status != AudiomobAdStatus::Playing) return;
    u.status = AudiomobAdStatus::Paused;
    _player.SetPaused(true);
    _onStatus(_sequence, AudiomobPlaybackStatus::Paused);
}

void AudiomobStandIn::ResumeAd(AudiomobAdUnit unit) {
    Unit& u = Of(unit);
    if (u.status != AudiomobAdStatus::Paused) return;
    u.status = AudiomobAdStatus::Playing;
    _player.SetPaused(false);
    _onStatus(_sequence, AudiomobPlaybackStatus::Resumed);
}

void AudiomobStandIn::Tick(double dt, bool online) {
    for (size_t i = 0; i < _units.size(); ++i) {
        Unit& u = _units[i];
        // Advance() ignores a fill whose ad is waiting, so going offline has to drop the ad here.
        if (!online) u.fill->Lose();
        if (u.fill->Advance(dt, online) == AudioAdFill::Result::Missed)
            _onFailed("no fill for " + std::string(AdUnitName(static_cast<AudiomobAdUnit>(i))),
                      AudiomobFailReason::RequestFailed);
    }
    if (_player.active()) {
        bool clicked = false;
        const bool ended = _player.Advance(dt, _clickAt, clicked);
        // Raised before End(), so the click precedes Completed when both fall in one frame.
        if (clicked) _onClicked();
        if (ended) End();
    }
}

}  // namespace sdk
