// sdk::AudiomobStandIn: the Audiomob audio-ad SDK as this desktop build has it. Initialisation
// answers a few frames later (or fails, when told to). Each ad unit fills ads over time
// (AudioAdFill; no fill without a network; a missed fill is reported as a RequestFailed ad failure),
// priced by a random eCPM; forced test ads are always available. Playing an ad plays the generated
// clip on its own audio source for the ad's length (status Playing, Paused by PauseAd, Idle when it
// ends), reports Started and Completed, pays the ad at its start, is tapped at the click rate, or
// fails (PlaybackFailed) at the failure rate.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "sdk/AudioAdNetworkSettings.h"
#include "sdk/AudioAdPlayer.h"
#include "sdk/AudiomobSdk.h"
#include "sdk/SdkDispatcher.h"

namespace sdk {

class AudiomobStandIn final : public AudiomobSdk {
public:
    // The ad's sound plays in `engine`; `dispatcher` must outlive the stand-in.
    AudiomobStandIn(eng::Engine& engine, AudioAdNetworkSettings settings, SdkDispatcher& dispatcher, uint32_t seed);
    ~AudiomobStandIn() override;

    void Initialize(std::function<void(bool)> done) override;
    void SetForceTestAds(bool on) override { _forceTestAds = on; }
    bool ForceTestAds() const override { return _forceTestAds; }
    bool IsAdAvailable(AudiomobAdUnit unit) const override;
    void PlayAd(AudiomobAdUnit unit) override;
    void PauseAd(AudiomobAdUnit unit) override;
    void ResumeAd(AudiomobAdUnit unit) override;
    AudiomobAdStatus GetAdStatus(AudiomobAdUnit unit) const override;
    AudiomobEcpm GetAdEcpm(AudiomobAdUnit unit) const override;
    eng::Signal<>& OnAdClicked() override { return _onClicked; }
    eng::Signal<const std::string&, AudiomobFailReason>& OnAdFailed() override { return _onFailed; }
    eng::Signal<int, AudiomobPlaybackStatus>& OnPlaybackStatusChanged() override { return _onStatus; }
    eng::Signal<const AudiomobAd&>& OnAdPaid() override { return _onPaid; }

    // One frame of `dt` unscaled seconds: fill attempts and the playing ad.
    void Tick(double dt, bool online);

    bool initialized() const { return _initialized; }
    const AudioAdPlayer& player() const { return _player; }
    int impressions() const { return _impressions; }
    AudioAdNetworkSettings& settings() { return _settings; }

private:
    struct Unit {
        std::unique_ptr<AudioAdFill> fill;
        AudiomobAdStatus status = AudiomobAdStatus::Idle;
        double ecpm = 0.0;  // of the ad playing or paused
    };
    Unit& Of(AudiomobAdUnit unit) { return _units[static_cast<size_t>(unit)]; }
    const Unit& Of(AudiomobAdUnit unit) const { return _units[static_cast<size_t>(unit)]; }
    void Fail(const std::string& text, AudiomobFailReason reason);
    void Begin(AudiomobAdUnit unit);
    void End();

    AudioAdNetworkSettings _settings;
    SdkDispatcher& _dispatcher;
    eng::Random _random;
    bool _initialized = false;
    bool _initializing = false;
    bool _forceTestAds = false;
    std::array<Unit, 2> _units;
    eng::Signal<> _onClicked;
    eng::Signal<const std::string&, AudiomobFailReason> _onFailed;
    eng::Signal<int, AudiomobPlaybackStatus> _onStatus;
    eng::Signal<const AudiomobAd&> _onPaid;

    AudioAdPlayer _player;
    int _playingUnit = -1;
    int _sequence = 0;
    double _clickAt = -1.0;
    int _impressions = 0;
};

}  // namespace sdk
