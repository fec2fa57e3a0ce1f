// Zelto::HyperCasual::AdService: the component through which the service hub shows full-screen
// ads. It keeps one interstitial loaded through the mediation SDK (the first load goes through
// header bidding when the interstitial slot is set), polls the load state, retries failed loads
// after 2, 4, 8, 16, 32 and then 64 seconds, shows an ad on request and waits for it to close,
// shows the scene's emergency next button when an ad stays open too long, and turns ad revenue
// into analytics events. It does not start the mediation SDK (ScalabilityAdWrapper does) but
// waits for it in CoStart. Rewarded ads are loaded only on request (LoadRewarded).
//
// Load timers (one per kind): above 1e10 Ready; between 0 and 1e10 Queued (seconds until the
// request); from -1e10 to 0 Loading; at most -1e10 Idle.
#pragma once
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "ads/AudioAdRelays.h"

namespace eng {
class Button;
}
namespace sdk {
class MediationSdk;
class HeaderBiddingSdk;
struct AdInfo;
struct ErrorInfo;
}  // namespace sdk

namespace Zelto {
class AdKeys;
class FirebaseWrapper;
}  // namespace Zelto
namespace Zelto::AudioAdManager {
class AudioAdService;
}

namespace Zelto::HyperCasual {

class SystemService;

class AdService : public eng::Component {
public:
    static constexpr float kReady = std::numeric_limits<float>::max();
    static constexpr float kIdle = std::numeric_limits<float>::lowest();
    static constexpr float kQueueNow = 0.001f;

    AdService();
    ~AdService() override;

    // --- Set in the scene ------------------------------------------------------------------------
    float emergencyNextButtonWaitTime = 5.0f;  // unscaled seconds an ad may stay open
    float checkLoadStateInterval = 1.0f;       // seconds between load-state polls
    eng::Ref<eng::Button> emergencyNextButton;
    // The audio-ad service stepped and relayed here; none set: the one on this object, if any.
    eng::Ref<Zelto::AudioAdManager::AudioAdService> audioAdService;

    // --- Run time --------------------------------------------------------------------------------
    SystemService* systemService = nullptr;
    Zelto::FirebaseWrapper* firebase = nullptr;
    std::unique_ptr<Zelto::AdKeys> adKeys;  // none until the mediation SDK is initialised
    int interstitialLoadFailCount = 0;
    int rewardedLoadFailCount = 0;
    float interstitialLoadTimer = 0.0f;
    float rewardedLoadTimer = 0.0f;
    float loadStateCheckTimer = 0.0f;
    bool bannerDisableRequested = false;
    int odeeoIconCountdown = 0;
    int odeeoShowFailCount = 0;
    float odeeoRetryTimer = 0.0f;
    bool isFirstLoadInter = true;
    bool isFirstLoadRewarded = true;
    // The SDKs used; null: the running engine's stand-ins (sdk::SdkSystem).
    sdk::MediationSdk* mediation = nullptr;
    sdk::HeaderBiddingSdk* headerBidding = nullptr;

    // Run once by the hub's start routine: waits for the mediation SDK, then subscribes to it and
    // reads its configuration (country, consent).
    eng::Routine CoStart(SystemService* systemService, Zelto::FirebaseWrapper* firebase);
    // Once per frame (the hub's frame step), also while an ad is open.
    void ManualUpdate();
    eng::Routine CoShowInterstitial();
    eng::Routine CoShowRewarded();
    void LoadRewarded();
    void HideBanner() { bannerDisableRequested = true; }
    void ShowMediationDebugger();
    // Test mode of the audio ads with the eCPMs each provider reports in it.
    void ToggleAudioAdsTest(bool isTest, double odeeoTestECPM, double audiomobTestECPM);

    bool Playing() const { return _playing; }
    bool LastAdShown() const { return _lastAdShown; }
    bool LastRewardedReceived() const { return _lastRewardedReceived; }
    bool IsInChina() const { return _isInChina; }
    bool NeedGdprDialog() const { return _needGdprDialog; }
    // The mediation SDK's consent state has been read (NeedGdprDialog holds its answer).
    bool ConsentChecked() const { return _consentChecked; }
    bool InterstitialReady() const { return interstitialLoadTimer > 1e10f; }
    bool RewardedReady() const { return rewardedLoadTimer > 1e10f; }
    bool IsInterstitialQueued() const { return IsQueued(interstitialLoadTimer); }
    bool IsRewardedQueued() const { return IsQueued(rewardedLoadTimer); }
    bool IsInterstitialLoading() const { return IsLoading(interstitialLoadTimer); }
    bool IsRewardedLoading() const { return IsLoading(rewardedLoadTimer); }

    // rewardedCount x 1.4 + interstitialCount in single precision, halves to even, at most 63.
    static int CalcConversionValue(int interstitialCount, int rewardedCount);
    void OnInterstitialEnd();
    void OnRewardedEnd();
    // What the emergency next button's click does.
    void OnClickEmergencyNextButton();

    // The text of a float in the log lines ("2", "0.001", "3.4028235E+38").
    static std::string FloatText(float v);

private:
    static bool IsQueued(float t) { return t > -1e10f && t < 1e10f; }
    static bool IsLoading(float t) { return t > -1e10f && t <= 0.0f; }
    sdk::MediationSdk* Sdk() const;
    sdk::HeaderBiddingSdk* Bidding() const;
    void SetEmergencyButtonShown(bool shown);
    void CheckInterstitialReady();
    void CheckRewardedReady();
    void LoadInterstitialInternal();
    void LoadRewardedInternal();
    void LoadMaxInterstitial();
    void LoadMaxRewarded();
    void OnInterstitialLoadFailed();
    void OnRewardedLoadFailed();
    void OnInterstitialHidden();
    void OnInterstitialDisplayFailed();
    void OnRewardedHidden();
    void OnRewardedDisplayFailed();
    void OnRevenuePaid(const std::string& placement, double revenue);
    void SendAdImpressionEvent(const sdk::AdInfo& info);
    eng::Routine CoWaitAd();
    bool NetworkReachable() const;

    bool _playing = false;
    bool _lastAdShown = false;
    bool _lastRewardedReceived = false;
    bool _isInChina = false;
    bool _needGdprDialog = false;
    bool _consentChecked = false;
    std::string _interstitialUnit;
    std::string _rewardedUnit;
    std::string _bannerUnit;
    eng::Connection _emergencyClick;
    std::vector<eng::Connection> _subscriptions;
    AudioAdRelays _audioAdRelays;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);  // bid answers check it
};

}  // namespace Zelto::HyperCasual
