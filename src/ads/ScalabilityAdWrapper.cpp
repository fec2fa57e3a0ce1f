/*
 * Ties game events to the ad SDKs, mostly through callbacks. EnsureStarted() is the way in:
 * Start(), Update(), the level calls and CoShowInterstitial() all go through it, and it creates
 * adKeys, which the later steps read. When mediation signals that it is initialised,
 * OnMaxSdkInitialized() starts header bidding, the banner coroutine, the interstitial load and the
 * audio ads. Mediation handlers are held in _subscriptions, while callbacks handed to the
 * attribution and bidding SDKs check _alive before they touch the wrapper.
 */
#include "ads/ScalabilityAdWrapper.h"
#include "service/HiddenCommand.h"
#include "audioads/AudioAdService.h"

#include <stdexcept>

#include "ads/AdKeys.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Log.h"
#include "sdk/SdkSystem.h"
#include "service/SystemServiceText.h"

ENG_COMPONENT(Zelto::ScalabilityAdWrapper, "ScalabilityAdWrapper") {
    using W = Zelto::ScalabilityAdWrapper;
    // Only the values set in the scene are registered; run-time state and the SDK pointers are
    // not.
    r.Field("hiddenCommand", &W::hiddenCommand)
        .Field("engagementEventInterval", &W::engagementEventInterval)
        .Field("showInterstitial", &W::showInterstitial);
}

namespace Zelto {

ScalabilityAdWrapper::ScalabilityAdWrapper() = default;
// The callbacks hold their own share of this flag, so it outlives the wrapper and a late answer
// reads false instead of using a destroyed object.
ScalabilityAdWrapper::~ScalabilityAdWrapper() { *_alive = false; }

// Looked up anew on each use, and the result can be null, so callers check it before use.
sdk::MediationSdk* ScalabilityAdWrapper::Sdk() const { return sdk::SdkSystem::MediationOr(mediation); }

sdk::HeaderBiddingSdk* ScalabilityAdWrapper::Bidding() const { return sdk::SdkSystem::HeaderBiddingOr(headerBidding); }

sdk::AttributionSdk* ScalabilityAdWrapper::Attributions() const { return sdk::SdkSystem::AttributionOr(attribution); }

void ScalabilityAdWrapper::OnHiddenCommand() {
    if (!_maxSdkInitComplete) return;
    if (auto* max = Sdk()) max->ShowMediationDebugger();
}

void ScalabilityAdWrapper::EnsureStarted() {
    if (startCalled) return;
    // Set before the work starts, so the start-up runs once only; a failed start is not tried
    // again.
    startCalled = true;
    if (hiddenCommand) hiddenCommand->onMatch = [this] { OnHiddenCommand(); };
    adKeys = AdKeys::Instantiate();

    // Without a key mediation counts as complete, and the attribution start below still goes
    // ahead.
    if (adKeys->MaxSdkKey().empty()) {
        _maxSdkInitComplete = true;
        eng::Log::Error("No MaxSDK Key. Iniialization Skipped.");
    } else {
        // A mediation failure is recorded and logged here rather than passed on, so attribution
        // still starts.
        try {
            _maxSdkInitComplete = false;
            sdk::MediationSdk* max = Sdk();
            if (!max) throw std::runtime_error("the ad-mediation SDK is not available");
            // Connected before InitializeSdk(), so that a signal sent during that call is not
            // missed.
            _subscriptions.push_back(max->onSdkInitialized.Connect([this](const sdk::SdkConfiguration&) { OnMaxSdkInitialized(); }));
            auto revenue = [this](const std::string&, const sdk::AdInfo& ad) { OnRevenuePaid(ad); };
            _subscriptions.push_back(max->interstitial.onAdRevenuePaid.Connect(revenue));
            _subscriptions.push_back(max->rewarded.onAdRevenuePaid.Connect(revenue));
            _subscriptions.push_back(max->banner.onAdRevenuePaid.Connect(revenue));
            max->InitializeSdk();
        } catch (const std::exception& e) {
            if (sdk::CrashReportSdk* crash = sdk::SdkSystem::CrashReportOr(crashReport)) crash->RecordException(e);
            eng::Log::Error(std::string("[ScalabilityAdWrapper.Start] the ad-mediation SDK did not start: ") + e.what());
        }
    }

    if (sdk::AttributionSdk* adjust = Attributions()) {
        sdk::AttributionConfig config;
        config.appToken = adKeys->AdjustAppToken();
        config.environment = sdk::AttributionEnvironment::Production;
        config.costDataInAttribution = true;
        config.onAttributionChanged = [this, alive = _alive](const sdk::AttributionData& d) {
            if (*alive) OnAttributionChanged(d);
        };
        config.trackingAuthorizationWaitSeconds = 30.0;
        // Pairs with EndFirstSessionDelay() at the end of OnMaxSdkInitialized().
        config.firstSessionDelay = true;
        adjust->Start(std::move(config));
    }
    // Comes after Start() above, so the attribution SDK has its configuration before the first
    // event.
    SendAdjustEvent(adKeys->AdjustSessionStartEventToken());
}

void ScalabilityAdWrapper::OnMaxSdkInitialized() {
    _maxSdkInitComplete = true;
    sdk::MediationSdk* max = Sdk();
    std::string appId = adKeys->AmazonAppId();
    // With no app id, bidding is not initialised here; the banner coroutine then waits out its
    // timeout, unless bidding was initialised elsewhere, and creates the banner without a bid.
    if (!appId.empty()) {
        if (sdk::HeaderBiddingSdk* aps = Bidding()) {
            aps->Initialize(appId);
            aps->SetMediationNetwork("MAX");
            aps->EnableLogging(false);
            aps->EnableTesting(false);
        }
    }
    // A coroutine, so that waiting for the bidding SDK does not hold up the interstitial and audio
    // steps below.
    if (!adKeys->MaxBannerAdUnitId().empty()) StartCoroutine(CoTryToInitializeBannerWithAmazonAPS());
    std::string inter = adKeys->MaxInterstitialAdUnitId();
    if (!inter.empty() && max) {
        // The signal carries the unit id, and other units are ignored. Closing and failing to
        // display must both end the interstitial, or CoShowInterstitial() would wait forever.
        _subscriptions.push_back(max->interstitial.onAdHidden.Connect([this, inter](const std::string& u, const sdk::AdInfo&) {
            if (u == inter) OnInterstitialEnd();
        }));
        _subscriptions.push_back(max->interstitial.onAdDisplayFailed.Connect(
            [this, inter](const std::string& u, const sdk::ErrorInfo&, const sdk::AdInfo&) {
                if (u == inter) OnInterstitialEnd();
            }));
        max->LoadInterstitial(inter);
    }
    if (!_audioAdService) {
        // The wrapper is a template clone outside the scene's tree: find the scene's service.
        eng::Engine* engine = eng::Engine::Current();
        if (engine)
            for (const auto& root : engine->scene().roots())
                if (auto* found = root->GetComponentInChildren<AudioAdManager::AudioAdService>(true)) {
                    _audioAdService = found;
                    break;
                }
    }
    // The service gets its own AdKeys instance, because this wrapper is the sole owner of adKeys.
    // The check keeps a service that is already running from being set up twice.
    if (_audioAdService && !_audioAdService->IsInitialized)
        _audioAdService->Init(std::shared_ptr<const AdKeys>(AdKeys::Instantiate()));
    if (sdk::AttributionSdk* adjust = Attributions()) adjust->EndFirstSessionDelay();
}

void ScalabilityAdWrapper::OnInterstitialEnd() {
    // Asks for the next ad straight away; clearing the flag then lets a waiting
    // CoShowInterstitial() finish.
    if (sdk::MediationSdk* max = Sdk()) max->LoadInterstitial(adKeys->MaxInterstitialAdUnitId());
    playingInterstitial = false;
}

eng::Routine ScalabilityAdWrapper::CoTryToInitializeBannerWithAmazonAPS() {
    float timeout = kBannerBidTimeout;
    // Ends as soon as bidding is up, or when the fixed steps add up to the timeout: with a step of
    // 0.02 s that is about 250 rounds.
    while (!(Bidding() && Bidding()->IsInitialized()) && timeout > 0.0f) {
        co_yield eng::WaitForFixedUpdate{};
        timeout -= eng::Engine::Get().time.fixedDeltaTime;
    }
    sdk::MediationSdk* max = Sdk();
    const std::string unit = adKeys->MaxBannerAdUnitId();
    if (!(Bidding() && Bidding()->IsInitialized())) {
        // The parameter goes in before the banner is created, so that the banner's first load can
        // already see it. The bid answers below keep the same order.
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
    // Either answer creates the banner, so a failed bid costs only the bid. The unit id is
    // captured by value because the coroutine may have ended, and its locals with it, when the
    // answer comes.
    Bidding()->LoadAd(
        request,
        [this, alive = _alive, unit](const std::string& response) {
            if (!*alive) return;
            if (sdk::MediationSdk* m = Sdk()) m->SetBannerLocalExtraParameter(unit, "amazon_ad_response", response);
            CreateMaxBannerAd();
        },
        [this, alive = _alive, unit](const std::string& error) {
            if (!*alive) return;
            if (sdk::MediationSdk* m = Sdk()) m->SetBannerLocalExtraParameter(unit, "amazon_ad_error", error);
            CreateMaxBannerAd();
        });
}

void ScalabilityAdWrapper::CreateMaxBannerAd() {
    sdk::MediationSdk* max = Sdk();
    if (!max) return;
    const std::string unit = adKeys->MaxBannerAdUnitId();
    // The banner must exist before it can be styled and shown. Its background is white at 80 %
    // opacity.
    max->CreateBanner(unit, sdk::BannerPosition::BottomCenter);
    max->SetBannerBackgroundColor(unit, 1.0f, 1.0f, 1.0f, 0.8f);
    max->ShowBanner(unit);
}

void ScalabilityAdWrapper::OnRevenuePaid(const sdk::AdInfo& ad) {
    sdk::AttributionSdk* adjust = Attributions();
    if (!adjust) return;
    sdk::AttributionAdRevenue record;
    record.source = "applovin_max_sdk";
    record.revenue = ad.revenue;
    // Mediation reports revenue in US dollars, so the currency is fixed.
    record.currency = "USD";
    record.network = ad.networkName;
    record.adUnit = ad.adUnitIdentifier;
    record.placement = ad.placement;
    adjust->TrackAdRevenue(record);
}

void ScalabilityAdWrapper::OnAttributionChanged(const sdk::AttributionData& data) {
    sdk::AttributionSdk* adjust = Attributions();
    if (!adjust) return;
    // The id arrives through a callback, so the attribution data is copied into it; the reference
    // may no longer be valid by then.
    adjust->GetAdId([this, alive = _alive, data](const std::string& id) {
        if (*alive) SetAttribution(id, data);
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
    _attribution = info;
    // The cost is optional: the log shows empty text when there is none, which keeps it distinct
    // from a cost of 0.
    std::string cost = d.costAmount ? HyperCasual::HubText::Default(*d.costAmount) : std::string();
    eng::Log::Info("Adjust AttributionChanged\nAdGroup: " + d.adgroup + "\nAdId: " + adId + "\nCampaign: " + d.campaign +
                   "\nClickLabel: " + d.clickLabel + "\nCostAmount: " + cost + "\nCostCurrency: " + d.costCurrency +
                   "\nCostType: " + d.costType + "\nCreative: " + d.creative + "\nNetwork: " + d.network +
                   "\nTrackerName: " + d.trackerName + "\nTrackerToken: " + d.trackerToken);
}

void ScalabilityAdWrapper::SendAdjustEvent(const std::string& token) {
    // An empty token means the event is not configured. Checking it here spares the callers their
    // own test.
    if (token.empty()) return;
    if (sdk::AttributionSdk* adjust = Attributions()) adjust->TrackEvent(sdk::AttributionEvent(token));
}

void ScalabilityAdWrapper::OnLevelStart() {
    // adKeys is null until the start-up has run, and a level may begin before this component's
    // Start().
    EnsureStarted();
    SendAdjustEvent(adKeys->AdjustLevelStartEventToken());
}

void ScalabilityAdWrapper::OnLevelEnd(bool justLooped) {
    EnsureStarted();
    SendAdjustEvent(adKeys->AdjustLevelEndEventToken());
    // Sent in addition to the level-end event, not in its place.
    if (justLooped) SendAdjustEvent(adKeys->AdjustLevelLoopEventToken());
}

eng::Routine ScalabilityAdWrapper::CoShowInterstitial() {
    EnsureStarted();
    if (!showInterstitial)
        throw std::logic_error("ScalabiliryAdWrapper.CoShowInterstitial: enable 'showInterstitial' flag.");
    sdk::MediationSdk* max = Sdk();
    const std::string unit = adKeys->MaxInterstitialAdUnitId();
    // If no ad is ready the flag stays false and the routine ends without waiting.
    if (max && max->IsInitialized() && max->IsInterstitialReady(unit)) {
        // Set before the show call: a display failure reported during that call clears the flag,
        // and setting it afterwards would leave the loop below waiting.
        playingInterstitial = true;
        max->ShowInterstitial(unit);
    }
    while (playingInterstitial) co_yield nullptr;
}

void ScalabilityAdWrapper::Update() {
    EnsureStarted();
    eng::Engine* engine = eng::Engine::Current();
    if (!engine) return;
    time += engine->time.deltaTime();
    if (time >= engagementEventInterval) {
        SendAdjustEvent(adKeys->AdjustEngagementEventToken());
        // Subtracting keeps the remainder, so the interval does not drift: 30.02 leaves 0.02. At
        // most one event goes out per frame; after a jump to 65 the next frame sends the second
        // one.
        time -= engagementEventInterval;
    }
}

}  // namespace Zelto
