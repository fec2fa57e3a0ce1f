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

#include "ads/AdSdks.h"
#include "ads/AdUnitRouter.h"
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
    // The audio-ad service initialised once the mediation SDK is up; none set: the scene's.
    eng::Ref<AudioAdManager::AudioAdService> _audioAdService;

    const std::optional<AttributionInfo>& Attribution() const { return _attribution; }
    bool BannerInitComplete() const { return false; }  // nothing sets it
    bool MaxSdkInitComplete() const { return _maxSdkInitComplete; }

    // The SDKs to work through, before the start-up (the launcher hands them); none handed: this
    // engine's (AdSdks::Of).
    void UseSdks(const AdSdks& sdks);
    const AdSdks& sdks() const { return _sdks; }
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
    void StartMediation();
    void StartAttribution();
    void OnMaxSdkInitialized();
    void StartHeaderBidding();
    void LoadFirstInterstitial();
    void InitAudioAds();
    void OnRevenuePaid(const sdk::AdInfo& ad);
    void OnAttributionChanged(const sdk::AttributionData& data);
    void SetAttribution(const std::string& adId, const sdk::AttributionData& data);
    void OnInterstitialEnd();
    eng::Routine CoTryToInitializeBannerWithAmazonAPS();
    void CreateMaxBannerAd();

    bool _maxSdkInitComplete = false;
    bool _sdksHanded = false;
    AdSdks _sdks;
    AdUnitRouter _router;
    std::optional<AttributionInfo> _attribution;
    std::vector<eng::Connection> _subscriptions;
};

}  // namespace Zelto
