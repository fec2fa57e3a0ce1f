// Zelto::ScalabilityAdWrapper: brings the outside ad SDKs up once per run: the attribution SDK, then
// the mediation SDK and, once that reports initialised, the header-bidding SDK, the banner (with a
// header-bidding bid, or "amazon_init_timeout" after 5 s of fixed steps) and the first interstitial
// load. It forwards every mediation revenue report to attribution as an ad-revenue record, keeps the
// install attribution (Attribution) and sends the periodic engagement event. One instance exists,
// made by ScalabilityAdWrapperLauncher from the template kTemplatePath.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AttributionInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"

namespace sdk {
class AttributionSdk;
class CrashReportSdk;
class HeaderBiddingSdk;
class MediationSdk;
struct AdInfo;
struct AttributionData;
}  // namespace sdk

namespace Zelto::AudioAdManager {
class AudioAdService;
}

namespace Zelto {

class AdKeys;
class HiddenCommand;

class ScalabilityAdWrapper : public eng::Component {
public:
    static constexpr const char* kTemplatePath = "Zelto/HyperCasual/Prefabs/ScalabilityAdWrapper";
    static constexpr float kBannerBidTimeout = 5.0f;

    ScalabilityAdWrapper();
    ~ScalabilityAdWrapper() override;

    // --- Set in the scene ------------------------------------------------------------------------
    eng::Ref<HiddenCommand> hiddenCommand;  // its sequence opens the mediation SDK's debugger
    float engagementEventInterval = 30.0f;
    bool showInterstitial = false;  // must be on for CoShowInterstitial

    // --- Run time --------------------------------------------------------------------------------
    std::unique_ptr<AdKeys> adKeys;
    float time = 0.0f;  // scaled seconds since the last engagement event
    bool playingInterstitial = false;
    bool startCalled = false;
    // The SDKs used; null: the running engine's stand-ins (sdk::SdkSystem).
    sdk::MediationSdk* mediation = nullptr;
    sdk::HeaderBiddingSdk* headerBidding = nullptr;
    sdk::AttributionSdk* attribution = nullptr;
    sdk::CrashReportSdk* crashReport = nullptr;
    // The audio-ad service initialised once the mediation SDK is up; none set: the scene's.
    eng::Ref<AudioAdManager::AudioAdService> _audioAdService;

    const std::optional<AttributionInfo>& Attribution() const { return _attribution; }
    bool BannerInitComplete() const { return false; }  // nothing sets it
    bool MaxSdkInitComplete() const { return _maxSdkInitComplete; }

    // Runs the start-up once (the engine runs it before the first frame).
    void EnsureStarted();
    void SendAdjustEvent(const std::string& token);
    void OnLevelStart();
    void OnLevelEnd(bool justLooped);
    // Shows an interstitial directly; fails (std::logic_error) unless showInterstitial is set.
    eng::Routine CoShowInterstitial();
    // What the hidden command's match does: the mediation debugger, once the SDK is up.
    void OnHiddenCommand();

    void Start() override { EnsureStarted(); }
    void Update() override;

private:
    sdk::MediationSdk* Sdk() const;
    sdk::HeaderBiddingSdk* Bidding() const;
    sdk::AttributionSdk* Attributions() const;
    void OnMaxSdkInitialized();
    void OnRevenuePaid(const sdk::AdInfo& ad);
    void OnAttributionChanged(const sdk::AttributionData& data);
    void SetAttribution(const std::string& adId, const sdk::AttributionData& data);
    void OnInterstitialEnd();
    eng::Routine CoTryToInitializeBannerWithAmazonAPS();
    void CreateMaxBannerAd();

    bool _maxSdkInitComplete = false;
    std::optional<AttributionInfo> _attribution;
    std::vector<eng::Connection> _subscriptions;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Zelto
