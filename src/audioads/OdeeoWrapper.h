// Zelto::AudioAdManager::OdeeoWrapper: the Odeeo audio-ad network as an IAudioAdProvider. It works
// on the audio-icon placement (the test audio-icon placement in test mode), whose icon it sizes to
// 70 x W / 1080 pixels at the top-left offsets (10 x W / 1080, 128 x H / 1920). Its eCPM starts at
// -1 (it loses every comparison), is first taken from the first availability report of the real
// placement (5 when that report has none) and from then on follows the last paid impression.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/AnswerGuard.h"
#include "audioads/IAudioAdProvider.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"

namespace sdk {
class OdeeoSdk;
class AttributionSdk;
struct OdeeoAdData;
struct OdeeoImpressionData;
enum class OdeeoShowFailReason;
}  // namespace sdk

namespace Zelto::AudioAdManager {

class OdeeoWrapper final : public IAudioAdProvider {
public:
    static constexpr const char* ProviderName = "Odeeo";
    static constexpr const char* kUserIdPartner = "adjust";

    // The icon's size and top-left offsets in pixels on a W x H screen: each computed in single
    // precision and taken to the nearest integer, halves to even.
    struct IconLayout {
        int size = 0;
        int x = 0;
        int y = 0;
    };
    static IconLayout ComputeIconLayout(int screenWidth, int screenHeight);

    // Over the Odeeo network, attribution SDK and screen its service hands it (UseNetworks).
    OdeeoWrapper();
    // Over the given SDKs (either may be null); `screenSize` gives W and H (empty: 1080 x 1920).
    OdeeoWrapper(sdk::OdeeoSdk* odeeo, sdk::AttributionSdk* attribution,
                 std::function<std::pair<int, int>()> screenSize = {});
    ~OdeeoWrapper() override;

    void UseNetworks(const AudioAdSdks& networks) override;

    void Init(std::shared_ptr<const AdKeys> adKeys, AudioAdService* audioAdService) override;
    bool IsAnyAdPlaying() override;
    bool IsAdAvailable() override;
    bool isOdeeoAdAvailable() override { return IsAdAvailable(); }
    void Show() override;
    void SetPause(bool isPaused) override;
    void SetTestMode(bool isTestMode, double testECPM) override;
    double GetECPM() override;
    NameEvent& OnAdShow() override { return _onAdShow; }
    FailedEvent& OnAdShowFailed() override { return _onAdShowFailed; }
    NameEvent& OnAdClicked() override { return _onAdClicked; }
    PaidEvent& OnAdPaid() override { return _onAdPaid; }
    std::string Name() const override { return ProviderName; }

    double cachedECPM() const { return _cachedECPM; }
    bool isOdeeoTestInitialized() const { return _isOdeeoTestInitialized; }
    // The placement shows go to: the test placement in test mode ("" without keys).
    std::string CurrentPlacementId() const;

private:
    void OnInitialized();
    void SetupOdeeo(const std::string& deviceId);
    void SubscribeAudio(const std::string& placementId, std::vector<eng::Connection>& into, bool availability);
    void OnAvailabilityChanged(const std::string& placementId, bool isAvailable, const sdk::OdeeoAdData& data);
    void OnImpression(const sdk::OdeeoImpressionData& data);
    void OnShowFailed(sdk::OdeeoShowFailReason reason);
    std::pair<int, int> ScreenSize() const;
    // The test placement's callbacks, once the SDK has made it; true when the wait is over.
    bool TakeTestCallbacksOnceReady();
    static eng::Routine CoAwaitTestPlacement(std::function<void(bool&)> step);

    sdk::OdeeoSdk* _sdk = nullptr;
    sdk::AttributionSdk* _attribution = nullptr;
    bool _takesNetworks = false;
    std::function<std::pair<int, int>()> _screenSize;

    std::shared_ptr<const AdKeys> _adKeys;
    AudioAdService* _audioAdService = nullptr;
    bool _isTest = false;
    double _testECPM = 0.0;
    bool _isOdeeoTestInitialized = false;
    bool _testRoutineRunning = false;
    double _cachedECPM = -1.0;
    NameEvent _onAdShow;
    FailedEvent _onAdShowFailed;
    NameEvent _onAdClicked;
    PaidEvent _onAdPaid;

    std::vector<eng::Connection> _initConnections;
    std::vector<eng::Connection> _placementConnections;
    std::vector<eng::Connection> _testConnections;
    eng::AnswerGuard _answers;
};

}  // namespace Zelto::AudioAdManager
