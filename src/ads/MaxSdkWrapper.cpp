/*
 * Passes the generic wrapper calls on to the mediation SDK and turns its unit events into the
 * callback table. The constructor stores the unit ids and begins initialisation; the SDK's answer
 * sets the consent state and sdkInitialized. Start must run after that answer, because SetUp skips
 * every unit until the flag is set, and a skipped unit can be neither loaded nor shown. From then
 * on events travel from the SDK through the router to the handlers in callbacks.
 */
#include "ads/MaxSdkWrapper.h"

#include "engine/core/Log.h"
#include "sdk/MediationSdk.h"
#include "sdk/BannerStrip.h"

namespace Zelto {

MaxSdkWrapper::MaxSdkWrapper(Callbacks c, const std::string& sdkKey, std::string interstitial, std::string rewarded,
                             std::string banner, sdk::MediationSdk* sdk)
    : MaxSdkWrapperBase(std::move(c)), _sdk(sdk), _router(sdk) {
    // With no key the unit ids stay empty, so SetUp and StartBanner return early even though the
    // wrapper reports itself ready. A caller waiting on SdkReady is therefore not held up.
    if (sdkKey.empty()) {
        eng::Log::Error("MaxSdkWrapper: key is empty.");
        sdkInitialized = true;
        return;
    }
    interstitialUnitId = std::move(interstitial);
    rewardedUnitId = std::move(rewarded);
    bannerUnitId = std::move(banner);
    sdk::MediationSdk* max = _sdk;
    if (!max) return;
    // Subscribed before InitializeSdk, so the handler is in place even if the event is raised
    // during that call.
    _subscriptions.push_back(max->onSdkInitialized.Connect([this](const sdk::SdkConfiguration& config) {
        eng::Log::Info(std::string("MaxSdkBase.ConsentDialogState= ") +
                       sdk::ConsentFlowUserGeographyName(config.consentFlowUserGeography));
        switch (config.consentFlowUserGeography) {
            // An empty value means the region is not known, which callers can tell apart from a
            // definite no. Start treats both the same way and sets no consent.
            case sdk::ConsentFlowUserGeography::Unknown: needsConsentDialog.reset(); break;
            case sdk::ConsentFlowUserGeography::Gdpr: needsConsentDialog = true; break;
            case sdk::ConsentFlowUserGeography::Other: needsConsentDialog = false; break;
        }
        sdkInitialized = true;
    }));
    max->InitializeSdk();
}

void MaxSdkWrapper::Start() {
    if (NeedsGdprConsent().value_or(false)) {
        eng::Log::Info("MaxSdkWrapper.Start() : MaxSdk.SetHasUserConsent(true)");
        if (_sdk) _sdk->SetHasUserConsent(true);
    }
    SetUp(AdFormat::Interstitial);
    SetUp(AdFormat::Rewarded);
}

void MaxSdkWrapper::SetUp(AdFormat format) {
    const bool inter = format == AdFormat::Interstitial;
    const std::string& unit = inter ? interstitialUnitId : rewardedUnitId;
    // These checks run before the unit's initialized flag is set, so the load and ready methods
    // can rely on that flag to mean a non-empty unit id with its events routed.
    if (!sdkInitialized || unit.empty() || !_sdk) return;
    // These references name members of callbacks, not local copies, and the lambdas below keep
    // using them after SetUp returns. A handler replaced in callbacks later therefore takes
    // effect, but the wrapper must stay at its address while events can arrive.
    const auto& loadFailed = inter ? callbacks.OnInterstitialLoadFailed : callbacks.OnRewardedLoadFailed;
    const auto& failedToDisplay = inter ? callbacks.OnInterstitialFailedToDisplay : callbacks.OnRewardedFailedToDisplay;
    const auto& displayed = inter ? callbacks.OnInterstitialDisplayed : callbacks.OnRewardedDisplayed;
    const auto& clicked = inter ? callbacks.OnInterstitialClicked : callbacks.OnRewardedClicked;
    const auto& hidden = inter ? callbacks.OnInterstitialHidden : callbacks.OnRewardedHidden;
    const auto& revenuePaid = inter ? callbacks.OnInterstitialRevenuePaid : callbacks.OnRewardedRevenuePaid;
    AdUnitRouter::Handlers h;
    h.loadFailed = [&loadFailed](const sdk::ErrorInfo&) { Call(loadFailed); };
    h.displayFailed = [&failedToDisplay](const sdk::ErrorInfo&, const sdk::AdInfo&) { Call(failedToDisplay); };
    h.displayed = [&displayed](const sdk::AdInfo&) { Call(displayed); };
    h.clicked = [&clicked](const sdk::AdInfo&) { Call(clicked); };
    h.hidden = [&hidden](const sdk::AdInfo&) { Call(hidden); };
    h.revenuePaid = [&revenuePaid](const sdk::AdInfo& ad) {
        // An impression with revenue 0 makes no call, so the handler does not see every
        // impression.
        if (ad.revenue > 0.0) Call(revenuePaid, ad.revenue);
    };
    if (!inter) h.rewardReceived = [this](const sdk::Reward&, const sdk::AdInfo&) { Call(callbacks.OnRewardedReceivedReward); };
    (inter ? interstitialInitialized : rewardedInitialized) = true;
    _router.Route(format, unit, std::move(h));
}

bool MaxSdkWrapper::StartBanner() {
    sdk::MediationSdk* max = _sdk;
    if (!sdkInitialized || bannerUnitId.empty() || !max) return false;
    std::string id = bannerUnitId;
    AdUnitRouter::Handlers h;
    h.loaded = [this](const sdk::AdInfo&) { Call(callbacks.OnBannerLoaded); };
    h.clicked = [this](const sdk::AdInfo&) { Call(callbacks.OnBannerClicked); };
    h.revenuePaid = [this](const sdk::AdInfo& ad) {
        if (ad.revenue > 0.0) Call(callbacks.OnBannerRevenuePaid, ad.revenue);
    };
    // Routed before the banner is created, so its handlers are already there for the first load
    // event.
    _router.Route(AdFormat::Banner, id, std::move(h));
    max->CreateBanner(id, sdk::BannerPosition::BottomCenter);
    max->SetBannerBackgroundColor(id, sdk::BannerStrip::kBackground.r, sdk::BannerStrip::kBackground.g,
                                  sdk::BannerStrip::kBackground.b, sdk::BannerStrip::kBackground.a);
    max->ShowBanner(id);
    return false;
}

void MaxSdkWrapper::HideBanner() {
    if (sdkInitialized && !bannerUnitId.empty())
        if (auto* max = _sdk) max->HideBanner(bannerUnitId);
}

bool MaxSdkWrapper::InterstitialReady() const {
    sdk::MediationSdk* max = _sdk;
    // The flag is tested first, so the SDK is not asked about a unit that SetUp skipped.
    return interstitialInitialized && max && max->IsInterstitialReady(interstitialUnitId);
}

bool MaxSdkWrapper::RewardedReady() const {
    sdk::MediationSdk* max = _sdk;
    return rewardedInitialized && max && max->IsRewardedReady(rewardedUnitId);
}

void MaxSdkWrapper::LoadInterstitial() {
    if (interstitialInitialized)
        if (auto* max = _sdk) max->LoadInterstitial(interstitialUnitId);
}

void MaxSdkWrapper::LoadRewarded() {
    if (rewardedInitialized)
        if (auto* max = _sdk) max->LoadRewarded(rewardedUnitId);
}

void MaxSdkWrapper::ShowInterstitial() {
    // InterstitialReady also proves that _sdk is not null, which the direct call below depends on.
    // When no ad is ready the caller hears of it through the load-failed handler, not the
    // failed-to-display one, so that handler can run without a load having been started.
    if (InterstitialReady()) {
        eng::Log::Info("MaxSdk.ShowInterstitial");
        _sdk->ShowInterstitial(interstitialUnitId);
    } else {
        Call(callbacks.OnInterstitialLoadFailed);
    }
}

void MaxSdkWrapper::ShowRewarded() {
    if (RewardedReady()) {
        eng::Log::Info("MaxSdk.ShowRewarded");
        _sdk->ShowRewarded(rewardedUnitId);
    } else {
        Call(callbacks.OnRewardedLoadFailed);
    }
}

void MaxSdkWrapper::ShowMediationDebugger() {
    if (sdkInitialized)
        if (auto* max = _sdk) max->ShowMediationDebugger();
}

}  // namespace Zelto
