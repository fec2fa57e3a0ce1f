// Zelto::AudioAdManager::AudiomobWrapper: the Audiomob audio-ad network as an IAudioAdProvider,
// always on the SDK's skippable-rectangle ad unit. Its eCPM is the SDK's for that unit (the test
// eCPM in test mode, where it also reports an ad available once initialised).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AnswerGuard.h"
#include "audioads/IAudioAdProvider.h"
#include "engine/core/Signal.h"
#include "sdk/AudiomobSdk.h"

namespace Zelto::AudioAdManager {

class AudiomobWrapper final : public IAudioAdProvider {
public:
    static constexpr const char* ProviderName = "Audiomob";

    // Over the Audiomob network its service hands it (UseNetworks).
    AudiomobWrapper();
    explicit AudiomobWrapper(sdk::AudiomobSdk* audiomob);
    ~AudiomobWrapper() override;

    void UseNetworks(const AudioAdSdks& networks) override;
    void Init(std::shared_ptr<const AdKeys> adKeys, AudioAdService* audioAdService) override;
    bool IsAnyAdPlaying() override;
    bool IsAdAvailable() override;
    bool isOdeeoAdAvailable() override { return false; }
    void Show() override;
    void SetPause(bool isPaused) override;
    void SetTestMode(bool isTestMode, double testECPM) override;
    double GetECPM() override;
    NameEvent& OnAdShow() override { return _onAdShow; }
    FailedEvent& OnAdShowFailed() override { return _onAdShowFailed; }
    NameEvent& OnAdClicked() override { return _onAdClicked; }
    PaidEvent& OnAdPaid() override { return _onAdPaid; }
    std::string Name() const override { return ProviderName; }

    bool isInitialized() const { return _isInitialized; }

private:
    void OnInitComplete(bool success);
    void OnAdFailed(const std::string& text, sdk::AudiomobFailReason reason);
    void OnPaid(const sdk::AudiomobAd& ad);

    sdk::AudiomobSdk* _sdk = nullptr;
    bool _takesNetworks = false;
    bool _isInitialized = false;
    AudioAdService* _audioAdService = nullptr;
    bool _isTest = false;
    double _testECPM = 0.0;
    const sdk::AudiomobAdUnit _adUnitId = sdk::AudiomobAdUnit::SkippableRectangle;
    NameEvent _onAdShow;
    FailedEvent _onAdShowFailed;
    NameEvent _onAdClicked;
    PaidEvent _onAdPaid;
    std::vector<eng::Connection> _sdkConnections;
    eng::AnswerGuard _answers;
};

}  // namespace Zelto::AudioAdManager
