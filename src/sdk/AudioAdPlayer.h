// sdk::AudioAdFill and sdk::AudioAdPlayer: the two halves of a simulated audio-ad network.
//
// AudioAdFill is the fill schedule of one ad unit or placement: fill attempts start
// `firstFillSeconds` after Start(), each finds an ad with the fill rate (never without a network)
// and prices it with a random eCPM; a miss or the end of a shown ad schedules the next attempt a
// random refill time later.
//
// AudioAdPlayer plays one ad: the generated clip "Sounds/AudioAd" on an audio source of its own
// (so it mixes with the game's sounds), for the ad's length of unscaled time, pausable. Without an
// audio system it still keeps the time, silently.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "sdk/AudioAdNetworkSettings.h"

namespace eng {
class Engine;
class AudioSource;
class AudioClip;
}  // namespace eng

namespace sdk {

class AudioAdFill {
public:
    enum class Result { None, Filled, Missed };

    AudioAdFill(const AudioAdNetworkSettings& settings, eng::Random& random) : _s(settings), _random(random) {}

    // Fill attempts begin `firstFillSeconds` from now.
    void Start();
    bool started() const { return _started; }
    // Advances `dt` seconds; at most one attempt per call. `online` false makes every attempt miss.
    Result Advance(double dt, bool online);

    bool available() const { return _available; }
    double ecpm() const { return _ecpm; }
    // The ad is being shown: it is no longer available, and no attempt runs until Release().
    void Take();
    bool taken() const { return _taken; }
    // The shown ad ended (or could not be shown): the next attempt comes a refill time later.
    void Release();
    // The network went away: the ad is dropped and the next attempt scheduled.
    void Lose();
    double secondsToNextAttempt() const { return _untilNext; }

private:
    double RefillSeconds();

    const AudioAdNetworkSettings& _s;
    eng::Random& _random;
    bool _started = false;
    bool _available = false;
    bool _taken = false;
    double _ecpm = 0.0;
    double _untilNext = 0.0;
};

class AudioAdPlayer {
public:
    static constexpr const char* kClipPath = "Sounds/AudioAd";

    // The ad's source is an object named `objectName` in `engine`'s scene.
    AudioAdPlayer(eng::Engine& engine, std::string objectName) : _engine(engine), _objectName(std::move(objectName)) {}
    ~AudioAdPlayer();

    // Starts an ad of `seconds` (the clip loops when the ad is longer than the clip).
    void Start(double seconds);
    void SetPaused(bool paused);
    // Advances unscaled time unless paused; true when the ad has just ended.
    bool Advance(double dt);
    // The same, also telling whether the play head passed `clickAt` seconds into the ad (a
    // negative `clickAt`: no click); a click is told once, then `clickAt` becomes -1.
    bool Advance(double dt, double& clickAt, bool& clicked);
    void Stop();

    bool active() const { return _active; }
    bool paused() const { return _paused; }
    double elapsed() const { return _elapsed; }
    double length() const { return _length; }
    // The ad's source (null before the first ad or without a scene).
    eng::AudioSource* source() const;

private:
    eng::Engine& _engine;
    std::string _objectName;
    eng::Ref<eng::AudioSource> _source;
    std::shared_ptr<eng::AudioClip> _clip;
    bool _clipTried = false;
    bool _active = false;
    bool _paused = false;
    double _elapsed = 0.0;
    double _length = 0.0;
};

}  // namespace sdk
