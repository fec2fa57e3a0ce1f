/*
 * Runs one start-up and then passes events between the ad SDKs. EnsureStarted takes the SDK
 * pointers and the key set, hooks up and starts mediation, then starts attribution; the ad work
 * itself waits for the mediation SDK's initialised signal, which leads to header bidding, the
 * banner, the first interstitial and audio ads. These steps share _sdks and adKeys, so the level,
 * frame and show entry points call EnsureStarted before they touch either. Each SDK pointer is
 * tested before use, so the wrapper also runs when one of them is missing.
 */
#include "ads/ScalabilityAdWrapper.h"
#include "service/HiddenCommand.h"
#include "audioads/AudioAdService.h"

#include <stdexcept>

#include "ads/keys/AdKeys.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/NumberText.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Log.h"
#include "sdk/AttributionSdk.h"
#include "sdk/CrashReportSdk.h"
#include "sdk/HeaderBiddingSdk.h"
#include "sdk/MediationSdk.h"
#include "sdk/BannerStrip.h"

ENG_COMPONENT(Zelto::ScalabilityAdWrapper, "ScalabilityAdWrapper") {
    using W = Zelto::ScalabilityAdWrapper;
    // Binds the members that content may set; run-time state such as time or playingInterstitial
    // is not bound here.
    r.Field("hiddenCommand", &W::hiddenCommand)
        .Field("engagementEventInterval", &W::engagementEventInterval)
        .Field("showInterstitial", &W::showInterstitial);
}

namespace Zelto {

// Defined here, where AdKeys is a complete type: the header only declares it, and
// std::unique_ptr<AdKeys> needs the full type to destroy it.
ScalabilityAdWrapper::ScalabilityAdWrapper() = default;
ScalabilityAdWrapper::~ScalabilityAdWrapper() = default;

void ScalabilityAdWrapper::UseSdks(const AdSdks& sdks) {
    _sdks = sdks;
    // The flag, not the pointers, records the hand-over, so a set whose pointers are all null is
    // kept too and EnsureStarted does not replace it with the engine's.
    _sdksHanded = true;
}

void ScalabilityAdWrapper::OnHiddenCommand() {
    if (!_maxSdkInitComplete) return;
    if (_sdks.mediation) _sdks.mediation->ShowMediationDebugger();
}

void ScalabilityAdWrapper::EnsureStarted() {
    if (startCalled) return;
    // Raised before the work, so a call that comes back in during the start-up returns at once
    // instead of starting the SDKs twice.
    startCalled = true;
    if (!_sdksHanded) UseSdks(AdSdks::Of(engine()));
    if (hiddenCommand) hiddenCommand->onMatch = [this] { OnHiddenCommand(); };
    // Must come before StartMediation and StartAttribution, which read the keys. Instantiate
    // returns a plain AdKeys when there is no usable file, so adKeys is not null from here on.
    adKeys = AdKeys::Instantiate(engine());
    StartMediation();
    StartAttribution();
    SendAdjustEvent(adKeys->AdjustSessionStartEventToken());
}

void ScalabilityAdWrapper::StartMediation() {
    if (adKeys->MaxSdkKey().empty()) {
        // Reports completion although no SDK was started: with an empty key, MaxSdkInitComplete()
        // means that there is nothing left to wait for, not that ads can load.
        _maxSdkInitComplete = true;
        eng::Log::Error("No MaxSDK Key. Iniialization Skipped.");
        return;
    }
    // A failure in here ends the mediation part only: it is recorded and logged, and EnsureStarted
    // goes on to attribution. A missing SDK is thrown as an exception so that it takes the same
    // path.
    try {
        _maxSdkInitComplete = false;
        sdk::MediationSdk* max = _sdks.mediation;
        if (!max) throw std::runtime_error("the ad-mediation SDK is not available");
        // The handlers are connected before InitializeSdk, so a signal raised inside that call is
        // not missed.
        _subscriptions.push_back(max->onSdkInitialized.Connect([this](const sdk::SdkConfiguration&) { OnMaxSdkInitialized(); }));
        // Every unit's revenue goes to attribution, also that of units this game does not name.
        auto revenue = [this](const std::string&, const sdk::AdInfo& ad) { OnRevenuePaid(ad); };
        _subscriptions.push_back(max->interstitial.onAdRevenuePaid.Connect(revenue));
        _subscriptions.push_back(max->rewarded.onAdRevenuePaid.Connect(revenue));
        _subscriptions.push_back(max->banner.onAdRevenuePaid.Connect(revenue));
        max->InitializeSdk();
    } catch (const std::exception& e) {
        if (_sdks.crashReport) _sdks.crashReport->RecordException(e);
        eng::Log::Error(std::string("[ScalabilityAdWrapper.Start] the ad-mediation SDK did not start: ") + e.what());
    }
}

void ScalabilityAdWrapper::StartAttribution() {
    sdk::AttributionSdk* adjust = _sdks.attribution;
    if (!adjust) return;
    sdk::AttributionConfig config;
    config.appToken = adKeys->AdjustAppToken();
    config.environment = sdk::AttributionEnvironment::Production;
    config.costDataInAttribution = true;
    // The report can arrive at a later time, so the callback holds a Ref and tests it instead of
    // relying on this.
    config.onAttributionChanged = [self = eng::Ref<ScalabilityAdWrapper>(this)](const sdk::AttributionData& d) {
        if (self) self->OnAttributionChanged(d);
    };
    config.trackingAuthorizationWaitSeconds = 30.0;
    // Pairs with EndFirstSessionDelay, the last step of OnMaxSdkInitialized: the first session is
    // held back while mediation comes up.
    config.firstSessionDelay = true;
    adjust->Start(std::move(config));
}

void ScalabilityAdWrapper::OnMaxSdkInitialized() {
    _maxSdkInitComplete = true;
    // Comes before the banner coroutine, which polls the header-bidding SDK's IsInitialized and
    // could only run into its timeout if Initialize had not been called.
    StartHeaderBidding();
    if (!adKeys->MaxBannerAdUnitId().empty()) StartCoroutine(CoTryToInitializeBannerWithAmazonAPS());
    LoadFirstInterstitial();
    InitAudioAds();
    if (_sdks.attribution) _sdks.attribution->EndFirstSessionDelay();
}

void ScalabilityAdWrapper::StartHeaderBidding() {
    std::string appId = adKeys->AmazonAppId();
    sdk::HeaderBiddingSdk* aps = _sdks.headerBidding;
    // Without an app id or SDK nothing is initialised here; the banner still comes, but after the
    // coroutine's full wait and marked as a timeout.
    if (appId.empty() || !aps) return;
    aps->Initialize(appId);
    aps->SetMediationNetwork("MAX");
    aps->EnableLogging(false);
    aps->EnableTesting(false);
}

void ScalabilityAdWrapper::LoadFirstInterstitial() {
    std::string inter = adKeys->MaxInterstitialAdUnitId();
    sdk::MediationSdk* max = _sdks.mediation;
    if (inter.empty() || !max) return;
    _router.Reset(max);
    // Both ways a showing can end, a failed display and a closed ad, lead to OnInterstitialEnd,
    // which releases a waiting CoShowInterstitial. The routes are set before the first load is
    // requested.
    _router.Route(AdFormat::Interstitial, inter,
                  {.displayFailed = [this](const sdk::ErrorInfo&, const sdk::AdInfo&) { OnInterstitialEnd(); },
                   .hidden = [this](const sdk::AdInfo&) { OnInterstitialEnd(); }});
    max->LoadInterstitial(inter);
}

// A service that is already set wins; otherwise the first one found in root order is kept. A scene
// without one leaves audio ads off.
void ScalabilityAdWrapper::InitAudioAds() {
    if (!_audioAdService) {
        // The wrapper is a template clone outside the scene's tree: find the scene's service.
        for (const auto& root : engine().scene().roots())
            if (auto* found = root->GetComponentInChildren<AudioAdManager::AudioAdService>(true)) {
                _audioAdService = found;
                break;
            }
    }
    // The IsInitialized test keeps a running service from being initialised again. The service
    // gets a key set of its own, read anew from the settings, because adKeys has a single owner,
    // this wrapper.
    if (_audioAdService && !_audioAdService->IsInitialized)
        _audioAdService->Init(std::shared_ptr<const AdKeys>(AdKeys::Instantiate(engine())));
}

// Requests the next ad as soon as one ends, then lowers the flag on which CoShowInterstitial
// waits.
void ScalabilityAdWrapper::OnInterstitialEnd() {
    if (_sdks.mediation) _sdks.mediation->LoadInterstitial(adKeys->MaxInterstitialAdUnitId());
    playingInterstitial = false;
}

// Waits for header bidding, then asks for one bid. A timeout, an empty slot id, a bid and a bid
// error all lead to CreateMaxBannerAd, so a missing bid does not cost the banner.
eng::Routine ScalabilityAdWrapper::CoTryToInitializeBannerWithAmazonAPS() {
    auto bidding = [this] { return _sdks.headerBidding && _sdks.headerBidding->IsInitialized(); };
    // Counted down by the fixed step: at 0.02 s a step, 5 s is about 250 steps. The SDK is tested
    // before the first wait, so one that is already up costs no delay.
    float timeout = kBannerBidTimeout;
    while (!bidding() && timeout > 0.0f) {
        co_yield eng::WaitForFixedUpdate{};
        timeout -= engine().time.fixedDeltaTime;
    }
    sdk::MediationSdk* max = _sdks.mediation;
    const std::string unit = adKeys->MaxBannerAdUnitId();
    if (!bidding()) {
        // Local parameters are set before the banner is created, so that its first request can
        // carry them; the two callbacks below keep the same order.
        if (max) max->SetBannerLocalExtraParameter(unit, "amazon_init_timeout", "timeout");
        CreateMaxBannerAd();
        co_return;
    }
    const std::string slot = adKeys->AmazonBannerSlotId();
    if (slot.empty()) {
        CreateMaxBannerAd();
        co_return;
    }
    sdk::BidRequest request{sdk::BidRequest::Kind::Banner, 320, 50, slot};
    // The callbacks can run after this coroutine has ended, so they own a Ref and a copy of the
    // unit id rather than pointing at its locals.
    eng::Ref<ScalabilityAdWrapper> self(this);
    _sdks.headerBidding->LoadAd(
        request,
        [self, unit](const std::string& response) {
            if (!self) return;
            if (sdk::MediationSdk* m = self->_sdks.mediation) m->SetBannerLocalExtraParameter(unit, "amazon_ad_response", response);
            self->CreateMaxBannerAd();
        },
        [self, unit](const std::string& error) {
            if (!self) return;
            if (sdk::MediationSdk* m = self->_sdks.mediation) m->SetBannerLocalExtraParameter(unit, "amazon_ad_error", error);
            self->CreateMaxBannerAd();
        });
}

void ScalabilityAdWrapper::CreateMaxBannerAd() {
    sdk::MediationSdk* max = _sdks.mediation;
    if (!max) return;
    const std::string unit = adKeys->MaxBannerAdUnitId();
    max->CreateBanner(unit, sdk::BannerPosition::BottomCenter);
    // The colour is set between creating and showing, so the banner does not first appear on
    // another background.
    max->SetBannerBackgroundColor(unit, sdk::BannerStrip::kBackground.r, sdk::BannerStrip::kBackground.g,
                                  sdk::BannerStrip::kBackground.b, sdk::BannerStrip::kBackground.a);
    max->ShowBanner(unit);
}

void ScalabilityAdWrapper::OnRevenuePaid(const sdk::AdInfo& ad) {
    sdk::AttributionSdk* adjust = _sdks.attribution;
    if (!adjust) return;
    sdk::AttributionAdRevenue record;
    // The source name by which Adjust recognises revenue from MAX. MAX reports amounts in US
    // dollars, hence the fixed currency below.
    record.source = "applovin_max_sdk";
    record.revenue = ad.revenue;
    record.currency = "USD";
    record.network = ad.networkName;
    record.adUnit = ad.adUnitIdentifier;
    record.placement = ad.placement;
    adjust->TrackAdRevenue(record);
}

// The report is stored in two steps: it is copied into the callback and reaches SetAttribution
// once the ad id is known. Until then Attribution() keeps its former value.
void ScalabilityAdWrapper::OnAttributionChanged(const sdk::AttributionData& data) {
    sdk::AttributionSdk* adjust = _sdks.attribution;
    if (!adjust) return;
    adjust->GetAdId([self = eng::Ref<ScalabilityAdWrapper>(this), data](const std::string& id) {
        if (self) self->SetAttribution(id, data);
    });
}

void ScalabilityAdWrapper::SetAttribution(const std::string& adId, const sdk::AttributionData& d) {
    AttributionInfo info;
    info.AdId = adId;
    info.Network = d.network;
    info.AdGroup = d.adgroup;
    info.Campaign = d.campaign;
    info.Creative = d.creative;
    info.ClickLabel = d.clickLabel;
    info.TrackerName = d.trackerName;
    info.TrackerToken = d.trackerToken;
    info.CostType = d.costType;
    info.CostAmount = d.costAmount;
    info.CostCurrency = d.costCurrency;
    // Replaces the whole record, so a field that is empty in the newest report does not keep an
    // older value.
    _attribution = info;
    // The amount is optional: none is logged as an empty text, which keeps it apart from a cost of
    // 0.
    std::string cost = d.costAmount ? eng::NumberText::Shortest(*d.costAmount) : std::string();
    eng::Log::Info("Adjust AttributionChanged\nAdGroup: " + d.adgroup + "\nAdId: " + adId + "\nCampaign: " + d.campaign +
                   "\nClickLabel: " + d.clickLabel + "\nCostAmount: " + cost + "\nCostCurrency: " + d.costCurrency +
                   "\nCostType: " + d.costType + "\nCreative: " + d.creative + "\nNetwork: " + d.network +
                   "\nTrackerName: " + d.trackerName + "\nTrackerToken: " + d.trackerToken);
}

void ScalabilityAdWrapper::SendAdjustEvent(const std::string& token) {
    // An empty token means that the event is switched off in the key set, so callers pass tokens
    // on without testing them.
    if (token.empty()) return;
    if (sdk::AttributionSdk* adjust = _sdks.attribution) adjust->TrackEvent(sdk::AttributionEvent(token));
}

void ScalabilityAdWrapper::OnLevelStart() {
    EnsureStarted();
    SendAdjustEvent(adKeys->AdjustLevelStartEventToken());
}

void ScalabilityAdWrapper::OnLevelEnd(bool justLooped) {
    EnsureStarted();
    SendAdjustEvent(adKeys->AdjustLevelEndEventToken());
    // A looped level sends two events, level end and then level loop.
    if (justLooped) SendAdjustEvent(adKeys->AdjustLevelLoopEventToken());
}

// Finishes when the interstitial has ended. If no ad is ready and none is playing, the loop at the
// end is skipped and the routine finishes without a wait.
eng::Routine ScalabilityAdWrapper::CoShowInterstitial() {
    EnsureStarted();
    if (!showInterstitial)
        throw std::logic_error("ScalabiliryAdWrapper.CoShowInterstitial: enable 'showInterstitial' flag.");
    sdk::MediationSdk* max = _sdks.mediation;
    const std::string unit = adKeys->MaxInterstitialAdUnitId();
    if (max && max->IsInitialized() && max->IsInterstitialReady(unit)) {
        // Set before the show call: a display failure reported inside it runs OnInterstitialEnd,
        // and setting the flag afterwards would undo that and leave the loop below waiting.
        playingInterstitial = true;
        max->ShowInterstitial(unit);
    }
    while (playingInterstitial) co_yield nullptr;
}

void ScalabilityAdWrapper::Update() {
    EnsureStarted();
    if (!hasEngine()) return;
    time += engine().time.deltaTime();
    // Sends at most one event a frame. The interval is subtracted rather than the clock zeroed, so
    // the excess counts on: with 30 s, 30.4 leaves 0.4. After a 65 s frame one event goes out and
    // 35 remains, so the next frame sends another.
    if (time >= engagementEventInterval) {
        SendAdjustEvent(adKeys->AdjustEngagementEventToken());
        time -= engagementEventInterval;
    }
}

}  // namespace Zelto
