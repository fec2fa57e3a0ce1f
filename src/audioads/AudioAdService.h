// Zelto::AudioAdManager::AudioAdService: mediation between the audio-ad providers (Odeeo first,
// then Audiomob). Once initialised, every frame it decides whether an audio ad may start, picks
// the available provider with the highest eCPM (ties keep the earlier one), shows it and backs
// off 5 x min(n, 6) seconds after n misses in a row. At most one audio ad plays per full-screen
// ad: after one has started (`iconCountdown` above 0) the next waits until Countdown(), which the
// ad service calls when a full-screen ad has closed. No audio ad plays before an Odeeo ad has once
// been available in the run. Pauses the providers around full-screen ads and with the app.
//
// The ad service steps it and relays its five events to analytics (ads/AudioAdRelays.h).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audioads/IAudioAdProvider.h"
#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace Zelto {
class AdKeys;
}

namespace Zelto::AudioAdManager {

class AudioAdService : public eng::Component {
public:
    using NameEvent = IAudioAdProvider::NameEvent;
    using FailedEvent = IAudioAdProvider::FailedEvent;
    using PaidEvent = IAudioAdProvider::PaidEvent;

    // Creates the two providers; Init hands them this engine's audio-ad networks.
    AudioAdService();
    ~AudioAdService() override;

    // Replaces the providers (other networks, tests); before Init.
    void SetProviders(std::vector<std::unique_ptr<IAudioAdProvider>> providers);
    const std::vector<std::unique_ptr<IAudioAdProvider>>& providers() const { return _adProviders; }

    // Once, after the mediation SDK is ready: hands every provider the engine's networks and starts
    // it with the keys.
    void Init(std::shared_ptr<const AdKeys> adKeys);
    // Called by a provider when it is ready: subscribes to its four events.
    void SetupCallbacks(IAudioAdProvider& provider);
    // Every frame once initialised, with the unscaled time step.
    void TryShowAd(float deltaTime);
    // A full-screen ad has closed: releases the one-ad block unless an audio ad still plays.
    void Countdown();
    // Pauses (true, before a full-screen ad or with the app) or resumes every provider.
    void SetPause(bool isPaused);
    void ToggleTestMode(bool isTest, double odeeoTestECPM, double audiomobTestECPM);
    void Test();

    NameEvent& OnAdTryShowEvent() { return _onAdTryShow; }
    NameEvent& OnAdShowEvent() { return _onAdShow; }
    FailedEvent& OnAdShowFailedEvent() { return _onAdShowFailed; }
    NameEvent& OnAdClickedEvent() { return _onAdClicked; }
    PaidEvent& OnAdPaidEvent() { return _onAdPaid; }

    void OnApplicationPause(bool paused) override;

    bool IsInitialized = false;
    int32_t iconCountdown = 0;
    int32_t showFailCount = 0;
    float retryTimer = 0.0f;
    bool isOdeeoAdAvailable = false;
    double _audiomobTestECPM = 200;
    double _odeeoTestECPM = 300;

private:
    IAudioAdProvider* CheckAvailableAdProvider();
    bool AnyAdPlaying() const;
    float BackOff();
    void OnProviderShow(const std::string& name);
    void OnProviderShowFailed(const std::string& name, const std::string& reason);
    void OnProviderClicked(const std::string& name);
    void OnProviderPaid(const std::string& name, const AudioAdImpressionData& impression);

    NameEvent _onAdTryShow;
    NameEvent _onAdShow;
    FailedEvent _onAdShowFailed;
    NameEvent _onAdClicked;
    PaidEvent _onAdPaid;
    std::vector<std::unique_ptr<IAudioAdProvider>> _adProviders;
    std::vector<eng::Connection> _providerConnections;
};

}  // namespace Zelto::AudioAdManager
