/*
 * Drives interstitial, rewarded and banner ads through the mediation SDK and passes its signals on
 * to the callbacks given at construction. The constructor starts the SDK, whose initialized signal
 * stores the consent answer and sets sdkInitialized. Start must come after that, since it
 * subscribes to the interstitial and rewarded signals and so unlocks loading and showing. Banners
 * are separate and begin with StartBanner. Handlers compare the reported ad unit with their own,
 * because the SDK's signals are not tied to one unit.
 */
#include "ads/MaxSdkWrapper.h"

#include "engine/core/Log.h"
#include "sdk/SdkSystem.h"

namespace Zelto {

MaxSdkWrapper::MaxSdkWrapper(Callbacks c, const std::string& sdkKey, std::string interstitial, std::string rewarded,
                             std::string banner, sdk::MediationSdk* sdk)
    : MaxSdkWrapperBase(std::move(c)), _sdk(sdk) {
    // Without a key the SDK is not started and the given unit ids are not stored, yet
    // sdkInitialized becomes true, so code that waits for the flag can go on.
    if (sdkKey.empty()) {
        eng::Log::Error("MaxSdkWrapper: key is empty.");
        sdkInitialized = true;
        return;
    }
    interstitialUnitId = std::move(interstitial);
    rewardedUnitId = std::move(rewarded);
    bannerUnitId = std::move(banner);
    sdk::MediationSdk* max = Sdk();
    if (!max) return;
    // Connected before InitializeSdk is called, so the signal is not missed even if it is raised
    // during that call. The lambda captures this, so the object must stay at its address while the
    // connection lives.
    _subscriptions.push_back(max->onSdkInitialized.Connect([this](const sdk::SdkConfiguration& config) {
        eng::Log::Info(std::string("MaxSdkBase.ConsentDialogState= ") +
                       sdk::ConsentFlowUserGeographyName(config.consentFlowUserGeography));
        switch (config.consentFlowUserGeography) {
            // An empty optional keeps "not known" apart from a definite no; Start treats an empty
            // answer as no.
            case sdk::ConsentFlowUserGeography::Unknown: needsConsentDialog.reset(); break;
            case sdk::ConsentFlowUserGeography::Gdpr: needsConsentDialog = true; break;
            case sdk::ConsentFlowUserGeography::Other: needsConsentDialog = false; break;
        }
        // Set last, so whoever sees the flag set also finds the consent answer in place.
        sdkInitialized = true;
    }));
    max->InitializeSdk();
}

// Resolved on each call and not cached; the result can be null, which is why callers check it.
sdk::MediationSdk* MaxSdkWrapper::Sdk() const { return sdk::SdkSystem::MediationOr(_sdk); }

// Call it once the SDK has reported that it is initialized: before that both set-ups return
// without subscribing, and nothing here runs them again later.
void MaxSdkWrapper::Start() {
    if (NeedsGdprConsent().value_or(false)) {
        eng::Log::Info("MaxSdkWrapper.Start() : MaxSdk.SetHasUserConsent(true)");
        if (auto* max = Sdk()) max->SetHasUserConsent(true);
    }
    SetUpInterstitial();
    SetUpRewarded();
}

void MaxSdkWrapper::SetUpInterstitial() {
    sdk::MediationSdk* max = Sdk();
    if (!sdkInitialized || interstitialUnitId.empty() || !max) return;
    auto& cb = max->interstitial;
    // The handlers hold their own copy of the id, so the filter stays the same even if the member
    // changes later.
    std::string id = interstitialUnitId;
    _subscriptions.push_back(cb.onAdLoadFailed.Connect([this, id](const std::string& u, const sdk::ErrorInfo&) {
        if (u == id) Call(callbacks.OnInterstitialLoadFailed);
    }));
    _subscriptions.push_back(cb.onAdDisplayFailed.Connect(
        [this, id](const std::string& u, const sdk::ErrorInfo&, const sdk::AdInfo&) {
            if (u == id) Call(callbacks.OnInterstitialFailedToDisplay);
        }));
    _subscriptions.push_back(cb.onAdDisplayed.Connect([this, id](const std::string& u, const sdk::AdInfo&) {
        if (u == id) Call(callbacks.OnInterstitialDisplayed);
    }));
    _subscriptions.push_back(cb.onAdClicked.Connect([this, id](const std::string& u, const sdk::AdInfo&) {
        if (u == id) Call(callbacks.OnInterstitialClicked);
    }));
    _subscriptions.push_back(cb.onAdHidden.Connect([this, id](const std::string& u, const sdk::AdInfo&) {
        if (u == id) Call(callbacks.OnInterstitialHidden);
    }));
    _subscriptions.push_back(cb.onAdRevenuePaid.Connect([this, id](const std::string& u, const sdk::AdInfo& ad) {
        // Only positive revenue is reported: 0.02 reaches the callback as 0.02, while 0 or a
        // negative amount is dropped.
        if (u == id && ad.revenue > 0.0) Call(callbacks.OnInterstitialRevenuePaid, ad.revenue);
    }));
    // Opens the gate for LoadInterstitial and InterstitialReady, so no load can be requested
    // before its handlers are connected.
    interstitialInitialized = true;
}

void MaxSdkWrapper::SetUpRewarded() {
    sdk::MediationSdk* max = Sdk();
    if (!sdkInitialized || rewardedUnitId.empty() || !max) return;
    auto& cb = max->rewarded;
    std::string id = rewardedUnitId;
    _subscriptions.push_back(cb.onAdLoadFailed.Connect([this, id](const std::string& u, const sdk::ErrorInfo&) {
        if (u == id) Call(callbacks.OnRewardedLoadFailed);
    }));
    _subscriptions.push_back(cb.onAdDisplayFailed.Connect(
        [this, id](const std::string& u, const sdk::ErrorInfo&, const sdk::AdInfo&) {
            if (u == id) Call(callbacks.OnRewardedFailedToDisplay);
        }));
    _subscriptions.push_back(cb.onAdDisplayed.Connect([this, id](const std::string& u, const sdk::AdInfo&) {
        if (u == id) Call(callbacks.OnRewardedDisplayed);
    }));
    _subscriptions.push_back(cb.onAdClicked.Connect([this, id](const std::string& u, const sdk::AdInfo&) {
        if (u == id) Call(callbacks.OnRewardedClicked);
    }));
    _subscriptions.push_back(cb.onAdHidden.Connect([this, id](const std::string& u, const sdk::AdInfo&) {
        if (u == id) Call(callbacks.OnRewardedHidden);
    }));
    _subscriptions.push_back(cb.onAdRevenuePaid.Connect([this, id](const std::string& u, const sdk::AdInfo& ad) {
        if (u == id && ad.revenue > 0.0) Call(callbacks.OnRewardedRevenuePaid, ad.revenue);
    }));
    // The reward signal sits on the SDK object and not in the rewarded group. It is passed on
    // separately from the hidden signal, and the reward's contents are not forwarded.
    _subscriptions.push_back(max->onRewardedAdReceivedReward.Connect(
        [this, id](const std::string& u, const sdk::Reward&, const sdk::AdInfo&) {
            if (u == id) Call(callbacks.OnRewardedReceivedReward);
        }));
    // Until this is set, LoadRewarded does nothing and RewardedReady is false.
    rewardedInitialized = true;
}

bool MaxSdkWrapper::StartBanner() {
    sdk::MediationSdk* max = Sdk();
    if (!sdkInitialized || bannerUnitId.empty() || !max) return false;
    std::string id = bannerUnitId;
    _subscriptions.push_back(max->banner.onAdClicked.Connect([this, id](const std::string& u, const sdk::AdInfo&) {
        if (u == id) Call(callbacks.OnBannerClicked);
    }));
    _subscriptions.push_back(max->banner.onAdLoaded.Connect([this, id](const std::string& u, const sdk::AdInfo&) {
        if (u == id) Call(callbacks.OnBannerLoaded);
    }));
    _subscriptions.push_back(max->banner.onAdRevenuePaid.Connect([this, id](const std::string& u, const sdk::AdInfo& ad) {
        if (u == id && ad.revenue > 0.0) Call(callbacks.OnBannerRevenuePaid, ad.revenue);
    }));
    // The banner is created only after its handlers are connected, so a load reported straight
    // away still reaches OnBannerLoaded.
    max->CreateBanner(id, sdk::BannerPosition::BottomCenter);
    max->SetBannerBackgroundColor(id, 1.0f, 1.0f, 1.0f, 0.8f);
    max->ShowBanner(id);
    return false;
}

void MaxSdkWrapper::HideBanner() {
    if (sdkInitialized && !bannerUnitId.empty())
        if (auto* max = Sdk()) max->HideBanner(bannerUnitId);
}

bool MaxSdkWrapper::InterstitialReady() const {
    sdk::MediationSdk* max = Sdk();
    // The order of the tests matters: the SDK is asked only after set-up is done and the pointer
    // is known not to be null.
    return interstitialInitialized && max && max->IsInterstitialReady(interstitialUnitId);
}

bool MaxSdkWrapper::RewardedReady() const {
    sdk::MediationSdk* max = Sdk();
    return rewardedInitialized && max && max->IsRewardedReady(rewardedUnitId);
}

void MaxSdkWrapper::LoadInterstitial() {
    if (interstitialInitialized)
        if (auto* max = Sdk()) max->LoadInterstitial(interstitialUnitId);
}

void MaxSdkWrapper::LoadRewarded() {
    if (rewardedInitialized)
        if (auto* max = Sdk()) max->LoadRewarded(rewardedUnitId);
}

// When no ad is ready the caller still gets an answer, through the load-failed callback and not
// the display-failed one. That also covers a call made before set-up.
void MaxSdkWrapper::ShowInterstitial() {
    if (InterstitialReady()) {
        eng::Log::Info("MaxSdk.ShowInterstitial");
        // Sdk() needs no null check here because InterstitialReady has just made it.
        Sdk()->ShowInterstitial(interstitialUnitId);
    } else {
        Call(callbacks.OnInterstitialLoadFailed);
    }
}

void MaxSdkWrapper::ShowRewarded() {
    // Works as in ShowInterstitial: a missing ad is reported as a failed load, so listeners must
    // expect that callback without having requested a load.
    if (RewardedReady()) {
        eng::Log::Info("MaxSdk.ShowRewarded");
        Sdk()->ShowRewarded(rewardedUnitId);
    } else {
        Call(callbacks.OnRewardedLoadFailed);
    }
}

void MaxSdkWrapper::ShowMediationDebugger() {
    if (sdkInitialized)
        if (auto* max = Sdk()) max->ShowMediationDebugger();
}

}  // namespace Zelto
