// Zelto::HyperCasual::AdService: the component through which the service hub shows full-screen
// ads. It keeps one interstitial loaded through the mediation SDK and loads a rewarded ad on
// request (LoadRewarded), each in its FullScreenAdSlot; shows an ad on request and waits for it to
// close, with the audio ads paused meanwhile; shows the scene's emergency next button when an ad
// stays open too long; and turns ad revenue into analytics events. It does not start the mediation
// SDK (ScalabilityAdWrapper does) but waits for it in CoStart.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ads/AdSdks.h"
#include "ads/AdUnitRouter.h"
#include "ads/AudioAdRelays.h"
#include "ads/FullScreenAdSlot.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"

namespace eng {
class Button;
}
namespace sdk {
struct SdkConfiguration;
}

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
    FullScreenAdSlot::Screen _screen;  // first: both slots hold it

public:
    static constexpr float kReady = FullScreenAdSlot::kReady;
    static constexpr float kIdle = FullScreenAdSlot::kIdle;
    static constexpr float kQueueNow = FullScreenAdSlot::kQueueNow;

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
    FullScreenAdSlot interstitial{AdFormat::Interstitial, _screen};
    FullScreenAdSlot rewarded{AdFormat::Rewarded, _screen};
    float loadStateCheckTimer = 0.0f;
    bool bannerDisableRequested = false;
    int odeeoIconCountdown = 0;
    int odeeoShowFailCount = 0;
    float odeeoRetryTimer = 0.0f;

    // The SDKs to work through, before CoStart; none handed: this engine's (AdSdks::Of).
    void UseSdks(const Zelto::AdSdks& sdks);

    // Run once by the hub's start routine: waits for the mediation SDK, then subscribes to it and
    // reads its configuration (country, consent).
    eng::Routine CoStart(SystemService* systemService, Zelto::FirebaseWrapper* firebase);
    // Once per frame (the hub's frame step), also while an ad is open.
    void ManualUpdate();
    eng::Routine CoShowInterstitial() { return CoShow(interstitial); }
    eng::Routine CoShowRewarded() { return CoShow(rewarded); }
    void LoadRewarded() { rewarded.Request(); }
    void HideBanner() { bannerDisableRequested = true; }
    void ShowMediationDebugger();
    // Test mode of the audio ads with the eCPMs each provider reports in it.
    void ToggleAudioAdsTest(bool isTest, double odeeoTestECPM, double audiomobTestECPM);

    bool Playing() const { return _screen.playing; }
    bool LastAdShown() const { return _screen.lastAdShown; }
    bool LastRewardedReceived() const { return rewarded.rewardReceived(); }
    bool IsInChina() const { return _isInChina; }
    bool NeedGdprDialog() const { return _needGdprDialog; }
    // The mediation SDK's consent state has been read (NeedGdprDialog holds its answer).
    bool ConsentChecked() const { return _consentChecked; }
    bool InterstitialReady() const { return interstitial.Ready(); }
    bool RewardedReady() const { return rewarded.Ready(); }
    bool IsInterstitialQueued() const { return interstitial.Queued(); }
    bool IsRewardedQueued() const { return rewarded.Queued(); }
    bool IsInterstitialLoading() const { return interstitial.Loading(); }
    bool IsRewardedLoading() const { return rewarded.Loading(); }

    // rewardedCount x 1.4 + interstitialCount in single precision, halves to even, at most 63.
    static int CalcConversionValue(int interstitialCount, int rewardedCount);
    // Where every end of a shown (or unshowable) ad of that kind arrives.
    void OnInterstitialEnd() { interstitial.End(); }
    void OnRewardedEnd() { rewarded.End(); }
    // What the emergency next button's click does.
    void OnClickEmergencyNextButton();

private:
    float DeltaTime() const;
    void SetEmergencyButtonShown(bool shown);
    void PrepareStart(SystemService* hub, Zelto::FirebaseWrapper* analytics);
    bool MediationReady() const;
    void SetUpUnits();
    void ConnectAudioAds();
    void ReadCountry(const sdk::SdkConfiguration& config);
    void ReadConsent(const sdk::SdkConfiguration& config);
    eng::Routine CoShow(FullScreenAdSlot& slot);
    eng::Routine CoWaitAd();
    void SetAudioAdsPaused(bool paused);

    Zelto::AdSdks _sdks;
    bool _sdksHanded = false;
    bool _isInChina = false;
    bool _needGdprDialog = false;
    bool _consentChecked = false;
    std::string _bannerUnit;
    eng::Connection _emergencyClick;
    AdUnitRouter _router;
    AudioAdRelays _audioAdRelays;
};

}  // namespace Zelto::HyperCasual
