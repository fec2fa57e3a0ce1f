/*
 * Loads and shows interstitial and rewarded ads through the mediation SDK and reports their
 * revenue. CoStart waits for the SDK, reads the unit ids and connects the callbacks; until then
 * ManualUpdate does nothing. One load timer per format holds its state: a countdown to the next
 * load, or a marker such as kIdle, kQueueNow or kReady. ManualUpdate runs the countdowns and polls
 * for readiness, while failure and hidden callbacks set the timers again. The show routines raise
 * _playing and wait until a callback or the emergency button clears it.
 */
#include "ads/AdService.h"
#include "audioads/AudioAdService.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "ads/AdKeys.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "sdk/SdkSystem.h"
#include "service/FirebaseWrapper.h"

ENG_COMPONENT(Zelto::HyperCasual::AdService, "AdService") {
    using S = Zelto::HyperCasual::AdService;
    r.Field("emergencyNextButtonWaitTime", &S::emergencyNextButtonWaitTime)
        .Field("checkLoadStateInterval", &S::checkLoadStateInterval)
        .Field("emergencyNextButton", &S::emergencyNextButton);
}

namespace Zelto::HyperCasual {

namespace {
// Without a running engine the step is 0, so countdowns stand still.
float DeltaTime() {
    eng::Engine* e = eng::Engine::Current();
    return e ? e->time.unscaledDeltaTime() : 0.0f;
}
const char* Bool(bool b) { return b ? "True" : "False"; }
}  // namespace

AdService::AdService() = default;
// Bid callbacks hold their own copy of _alive and test it before using this object, so an answer
// that arrives after destruction is dropped.
AdService::~AdService() { *_alive = false; }

// to_chars writes the shortest text that reads back to the same float, independent of the locale.
// The exponent letter is then raised, so 1e+20 becomes "1E+20". A failed conversion gives the
// empty text.
std::string AdService::FloatText(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, ec == std::errc() ? end : buf);
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

// The result can be null and is looked up again at each use, so callers test it instead of keeping
// the pointer.
sdk::MediationSdk* AdService::Sdk() const { return sdk::SdkSystem::MediationOr(mediation); }

sdk::HeaderBiddingSdk* AdService::Bidding() const { return sdk::SdkSystem::HeaderBiddingOr(headerBidding); }

// With no platform object the network counts as reachable, so loads are still tried.
bool AdService::NetworkReachable() const {
    eng::Platform* platform = eng::Platform::Find();
    return !platform || platform->network().IsReachable();
}

// CoWaitAd calls this every frame once its wait is over, so SetActive is called only when the
// state really changes.
void AdService::SetEmergencyButtonShown(bool shown) {
    if (emergencyNextButton && emergencyNextButton->sceneObject()->activeSelf() != shown)
        emergencyNextButton->sceneObject()->SetActive(shown);
}

eng::Routine AdService::CoStart(SystemService* hub, Zelto::FirebaseWrapper* analytics) {
    systemService = hub;
    rewardedLoadTimer = kIdle;
    if (emergencyNextButton)
        _emergencyClick = emergencyNextButton->onClick.Connect([this] { OnClickEmergencyNextButton(); });
    SetEmergencyButtonShown(false);
    firebase = analytics;
    loadStateCheckTimer = checkLoadStateInterval;

    // No limit: without an initialised SDK the service stays inert (as with no SDK key).
    while (!Sdk() || !Sdk()->IsInitialized()) co_yield nullptr;
    // No yield follows from here on, so the unit ids, subscriptions and consent state are all set
    // within one step of the routine. ManualUpdate cannot run between setting adKeys and the end
    // of the setup.
    sdk::MediationSdk& max = *Sdk();

    adKeys = Zelto::AdKeys::Instantiate();
    _interstitialUnit = adKeys->MaxInterstitialAdUnitId();
    _rewardedUnit = adKeys->MaxRewardedAdUnitId();
    _bannerUnit = adKeys->MaxBannerAdUnitId();

    // Display, hidden, reward and load-failure events carry a unit id, and those of other units
    // must not change this service's state. The revenue handlers skip this test and report
    // whatever unit was paid.
    auto mine = [](const std::string& unit, const std::string& wanted) { return unit == wanted; };
    // An empty unit id leaves its format without callbacks, and the show routines return without
    // showing an ad for it.
    if (!_bannerUnit.empty()) {
        _subscriptions.push_back(max.banner.onAdRevenuePaid.Connect([this](const std::string&, const sdk::AdInfo& ad) {
            OnRevenuePaid("banner", ad.revenue);
            SendAdImpressionEvent(ad);
        }));
    }
    if (!_interstitialUnit.empty()) {
        auto& cb = max.interstitial;
        _subscriptions.push_back(cb.onAdDisplayFailed.Connect(
            [this, mine](const std::string& u, const sdk::ErrorInfo&, const sdk::AdInfo&) {
                if (mine(u, _interstitialUnit)) OnInterstitialDisplayFailed();
            }));
        _subscriptions.push_back(cb.onAdHidden.Connect([this, mine](const std::string& u, const sdk::AdInfo&) {
            if (mine(u, _interstitialUnit)) OnInterstitialHidden();
        }));
        _subscriptions.push_back(cb.onAdRevenuePaid.Connect([this](const std::string&, const sdk::AdInfo& ad) {
            OnRevenuePaid("interstitial", ad.revenue);
            SendAdImpressionEvent(ad);
        }));
        _subscriptions.push_back(cb.onAdLoadFailed.Connect([this, mine](const std::string& u, const sdk::ErrorInfo&) {
            if (mine(u, _interstitialUnit)) OnInterstitialLoadFailed();
        }));
        // Interstitials start loading by themselves. The rewarded timer stays at kIdle instead,
        // until LoadRewarded is called.
        interstitialLoadTimer = kQueueNow;
    }
    if (!_rewardedUnit.empty()) {
        auto& cb = max.rewarded;
        _subscriptions.push_back(cb.onAdDisplayFailed.Connect(
            [this, mine](const std::string& u, const sdk::ErrorInfo&, const sdk::AdInfo&) {
                if (mine(u, _rewardedUnit)) OnRewardedDisplayFailed();
            }));
        _subscriptions.push_back(cb.onAdHidden.Connect([this, mine](const std::string& u, const sdk::AdInfo&) {
            if (mine(u, _rewardedUnit)) OnRewardedHidden();
        }));
        _subscriptions.push_back(cb.onAdRevenuePaid.Connect([this](const std::string&, const sdk::AdInfo& ad) {
            OnRevenuePaid("rewarded", ad.revenue);
            SendAdImpressionEvent(ad);
        }));
        _subscriptions.push_back(max.onRewardedAdReceivedReward.Connect(
            [this, mine](const std::string& u, const sdk::Reward&, const sdk::AdInfo&) {
                if (mine(u, _rewardedUnit)) _lastRewardedReceived = true;
            }));
        _subscriptions.push_back(cb.onAdLoadFailed.Connect([this, mine](const std::string& u, const sdk::ErrorInfo&) {
            if (mine(u, _rewardedUnit)) OnRewardedLoadFailed();
        }));
    }
    // An audio ad service that is already assigned wins over one found on the same object.
    if (!audioAdService) audioAdService = GetComponent<Zelto::AudioAdManager::AudioAdService>();
    if (audioAdService && firebase) _audioAdRelays.Connect(*audioAdService, *firebase);

    sdk::SdkConfiguration config = max.GetSdkConfiguration();
    std::string code = config.countryCode;
    // The lambda takes unsigned char because toupper is undefined for negative char values.
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // The three searches do not cover each other: neither "CHN" nor "CHINA" contains "CN", and
    // "CHINA" does not contain "CHN".
    _isInChina = code.find("CN") != std::string::npos || code.find("CHN") != std::string::npos ||
                 code.find("CHINA") != std::string::npos;
    eng::Log::Info("CountryCode: " + code + " isInChina=" + Bool(_isInChina));

    if (max.HasUserConsent()) {
        _needGdprDialog = false;
        _consentChecked = true;
        co_return;
    }
    // _needGdprDialog is written before _consentChecked, as on the path above, so the flag is
    // raised only once the answer is in place.
    _needGdprDialog = config.consentFlowUserGeography == sdk::ConsentFlowUserGeography::Gdpr;
    _consentChecked = true;
    eng::Log::Info(std::string("ConsentDialogState: ") + sdk::ConsentFlowUserGeographyName(config.consentFlowUserGeography));
}

// Meant to be called once per frame, since each call takes one frame's time off the timers.
void AdService::ManualUpdate() {
    if (!adKeys) return;
    const float dt = DeltaTime();
    // A queued or loading rewarded ad holds the interstitial's countdown.
    if (IsRewardedQueued()) {
        if (rewardedLoadTimer > 0.0f) {
            rewardedLoadTimer -= dt;
            if (rewardedLoadTimer <= 0.0f) LoadRewardedInternal();
        }
    } else if (interstitialLoadTimer > 0.0f && interstitialLoadTimer < 1e10f) {
        // Values of 1e10 and above are not countdowns and must not be worn down by the frame time,
        // hence the upper bound.
        interstitialLoadTimer -= dt;
        if (interstitialLoadTimer <= 0.0f) LoadInterstitialInternal();
    }

    // No load-success callback is connected, so this poll is what moves a loading ad to kReady. A
    // finished load can therefore go unnoticed for up to checkLoadStateInterval.
    loadStateCheckTimer -= dt;
    if (loadStateCheckTimer <= 0.0f) {
        if (IsRewardedLoading()) CheckRewardedReady();
        if (IsInterstitialLoading()) CheckInterstitialReady();
        loadStateCheckTimer = checkLoadStateInterval;
    }

    // A request made before startup finishes is kept until the adKeys test above lets it through.
    if (bannerDisableRequested && !_bannerUnit.empty()) {
        if (auto* max = Sdk()) max->HideBanner(_bannerUnit);
        bannerDisableRequested = false;
    }
    if (audioAdService && audioAdService->IsInitialized) audioAdService->TryShowAd(dt);
}

void AdService::CheckInterstitialReady() {
    sdk::MediationSdk* max = Sdk();
    if (max && !_interstitialUnit.empty() && max->IsInterstitialReady(_interstitialUnit)) {
        // Success clears the failure count, so the next failure starts again at the shortest
        // delay.
        interstitialLoadFailCount = 0;
        interstitialLoadTimer = kReady;
    }
}

void AdService::CheckRewardedReady() {
    sdk::MediationSdk* max = Sdk();
    if (max && !_rewardedUnit.empty() && max->IsRewardedReady(_rewardedUnit)) {
        rewardedLoadFailCount = 0;
        rewardedLoadTimer = kReady;
    }
}

void AdService::LoadInterstitialInternal() {
    // The count is reset before the failure is recorded, so it becomes 1 each time and an offline
    // device retries every 2 seconds instead of backing off.
    if (!NetworkReachable()) {
        interstitialLoadFailCount = 0;
        OnInterstitialLoadFailed();
        return;
    }
    std::string slot = adKeys ? adKeys->AmazonVideoInterSlotId() : std::string();
    sdk::HeaderBiddingSdk* bidding = Bidding();
    // Only the first load that has both a slot id and a bidder asks for a bid. The flag is cleared
    // before the request, so later loads go straight to the mediation SDK. Without a slot or
    // bidder the flag stays set.
    if (isFirstLoadInter && !slot.empty() && bidding) {
        isFirstLoadInter = false;
        // The timer stays at Loading until the bid answers and the SDK load goes out.
        sdk::BidRequest request{sdk::BidRequest::Kind::Video, 320, 480, slot};
        bidding->LoadAd(
            request,
            [this, alive = _alive](const std::string& response) {
                if (!*alive) return;
                if (auto* max = Sdk()) max->SetInterstitialLocalExtraParameter(_interstitialUnit, "amazon_ad_response", response);
                LoadMaxInterstitial();
            },
            [this, alive = _alive](const std::string& error) {
                if (!*alive) return;
                if (auto* max = Sdk()) max->SetInterstitialLocalExtraParameter(_interstitialUnit, "amazon_ad_error", error);
                LoadMaxInterstitial();
            });
        return;
    }
    LoadMaxInterstitial();
}

void AdService::LoadRewardedInternal() {
    if (!NetworkReachable()) {
        rewardedLoadFailCount = 0;
        OnRewardedLoadFailed();
        return;
    }
    std::string slot = adKeys ? adKeys->AmazonRewardedSlotId() : std::string();
    sdk::HeaderBiddingSdk* bidding = Bidding();
    // The same one-time bid as for interstitials, with its own flag and slot, so each format gets
    // its own first bid.
    if (isFirstLoadRewarded && !slot.empty() && bidding) {
        isFirstLoadRewarded = false;
        sdk::BidRequest request{sdk::BidRequest::Kind::Video, 320, 480, slot};
        bidding->LoadAd(
            request,
            [this, alive = _alive](const std::string& response) {
                if (!*alive) return;
                if (auto* max = Sdk()) max->SetRewardedLocalExtraParameter(_rewardedUnit, "amazon_ad_response", response);
                LoadMaxRewarded();
            },
            [this, alive = _alive](const std::string& error) {
                if (!*alive) return;
                if (auto* max = Sdk()) max->SetRewardedLocalExtraParameter(_rewardedUnit, "amazon_ad_error", error);
                LoadMaxRewarded();
            });
        return;
    }
    LoadMaxRewarded();
}

void AdService::LoadMaxInterstitial() {
    if (auto* max = Sdk()) max->LoadInterstitial(_interstitialUnit);
    // ManualUpdate does not count down a timer of 0, so nothing starts a second load until the
    // readiness poll or a failure callback sets it.
    interstitialLoadTimer = 0.0f;
    eng::Log::Info("LoadInterstitial");
}

void AdService::LoadMaxRewarded() {
    if (auto* max = Sdk()) max->LoadRewarded(_rewardedUnit);
    rewardedLoadTimer = 0.0f;
    eng::Log::Info("LoadRewarded");
}

// The delay doubles with each failure in a row and stops growing at the sixth: 2, 4, 8, 16, 32,
// 64, then 64 seconds again.
void AdService::OnInterstitialLoadFailed() {
    int n = ++interstitialLoadFailCount;
    interstitialLoadTimer = std::pow(2.0f, static_cast<float>(std::min(n, 6)));
    eng::Log::Info("Interstitial Load Failed: " + std::to_string(n) + " t=" + FloatText(interstitialLoadTimer));
}

void AdService::OnRewardedLoadFailed() {
    int n = ++rewardedLoadFailCount;
    rewardedLoadTimer = std::pow(2.0f, static_cast<float>(std::min(n, 6)));
    eng::Log::Info("Rewarded Load Failed: " + std::to_string(n) + " t=" + FloatText(rewardedLoadTimer));
}

// Only queues the load; ManualUpdate starts it. Calling this again while an ad is loading or ready
// changes nothing but the log.
void AdService::LoadRewarded() {
    eng::Log::Info(std::string("LoadRewarded: ") + Bool(IsRewardedLoading()) + " " + Bool(RewardedReady()) +
                   " T=" + FloatText(rewardedLoadTimer));
    if (RewardedReady() || IsRewardedLoading()) return;
    rewardedLoadTimer = kQueueNow;
}

void AdService::ToggleAudioAdsTest(bool isTest, double odeeoTestECPM, double audiomobTestECPM) {
    if (audioAdService) audioAdService->ToggleTestMode(isTest, odeeoTestECPM, audiomobTestECPM);
}

void AdService::ShowMediationDebugger() {
    if (auto* max = Sdk()) max->ShowMediationDebugger();
}

// Returns at once while another ad is playing, leaving the results of that ad untouched.
// Afterwards _lastAdShown tells whether this one was shown; a display failure leaves it false.
eng::Routine AdService::CoShowInterstitial() {
    if (_playing) co_return;
    _playing = false;
    _lastAdShown = false;
    if (adKeys && !_interstitialUnit.empty()) {
        if (InterstitialReady()) {
            if (audioAdService) audioAdService->SetPause(true);
            // Raised before the SDK call so that a callback arriving during the call can clear it;
            // set afterwards, it would overwrite that and keep CoWaitAd waiting.
            _playing = true;
            if (auto* max = Sdk()) max->ShowInterstitial(_interstitialUnit);
            eng::Routine wait = CoWaitAd();
            co_yield std::move(wait);
            // Audio ads stay paused for the whole wait and resume however it ends.
            if (audioAdService) audioAdService->SetPause(false);
        } else if (firebase) {
            firebase->AddEvent("ze_interstitial_not_ready");
        }
    }
    SetEmergencyButtonShown(false);
}

// Unlike the interstitial, this neither pauses audio ads nor sends an event when no ad is ready.
// The reward flag is cleared first so that an earlier ad's reward does not count for this one.
eng::Routine AdService::CoShowRewarded() {
    if (_playing) co_return;
    _playing = false;
    _lastAdShown = false;
    _lastRewardedReceived = false;
    if (adKeys && !_rewardedUnit.empty() && RewardedReady()) {
        _playing = true;
        if (auto* max = Sdk()) max->ShowRewarded(_rewardedUnit);
        eng::Routine wait = CoWaitAd();
        co_yield std::move(wait);
    }
    SetEmergencyButtonShown(false);
}

// Showing the button does not end the wait; the loop goes on until a click or an SDK callback
// clears _playing.
eng::Routine AdService::CoWaitAd() {
    float elapsed = 0.0f;
    while (_playing) {
        elapsed += DeltaTime();
        if (elapsed >= emergencyNextButtonWaitTime) SetEmergencyButtonShown(true);
        co_yield nullptr;
    }
    if (audioAdService && audioAdService->IsInitialized) audioAdService->Countdown();
}

void AdService::OnInterstitialHidden() {
    _playing = false;
    _lastAdShown = true;
    // The next interstitial is queued as soon as the last one closes, so that it can load before
    // it is needed.
    interstitialLoadTimer = kQueueNow;
}

void AdService::OnInterstitialDisplayFailed() {
    if (firebase) firebase->AddErrorEvent("AddService.InterstitialDisplayFailed");
    _playing = false;
    interstitialLoadTimer = kQueueNow;
}

void AdService::OnRewardedHidden() {
    _playing = false;
    // The timer leaves kReady before LoadRewarded runs, because LoadRewarded returns early for a
    // ready ad. After an earned reward it stays at kIdle and no reload is queued here.
    rewardedLoadTimer = kIdle;
    if (!_lastRewardedReceived) LoadRewarded();
    _lastAdShown = true;
}

// _lastAdShown is not set here, which is how a failed display differs from a hidden ad.
void AdService::OnRewardedDisplayFailed() {
    if (firebase) firebase->AddErrorEvent("AddService.RewardedDisplayFailed");
    _playing = false;
    rewardedLoadTimer = kIdle;
    if (!_lastRewardedReceived) LoadRewarded();
}

void AdService::OnInterstitialEnd() {
    _playing = false;
    interstitialLoadTimer = kQueueNow;
}

void AdService::OnRewardedEnd() {
    _playing = false;
    rewardedLoadTimer = kIdle;
    if (!_lastRewardedReceived) LoadRewarded();
}

// Releases CoWaitAd without word from the SDK and counts the ad as shown. The load timers are left
// alone; a later hidden or display-failed callback still sets them.
void AdService::OnClickEmergencyNextButton() {
    _playing = false;
    _lastAdShown = true;
    SetEmergencyButtonShown(false);
}

void AdService::OnRevenuePaid(const std::string& placement, double revenue) {
    // Zero and negative revenue sends no "ze_revenue", though callers still send the
    // "ad_impression" event.
    if (revenue > 0.0 && firebase)
        firebase->AddEvent("ze_revenue", {Zelto::Param("placement", placement), Zelto::Param("revenue", revenue)});
}

void AdService::SendAdImpressionEvent(const sdk::AdInfo& info) {
    if (!firebase) return;
    firebase->AddEvent("ad_impression", {Zelto::Param("ad_platform", "AppLovin"), Zelto::Param("ad_source", info.networkName),
                                         Zelto::Param("ad_unit_name", info.adUnitIdentifier),
                                         Zelto::Param("ad_format", info.adFormat), Zelto::Param("value", info.revenue),
                                         Zelto::Param("currency", "USD")});
}

int AdService::CalcConversionValue(int interstitialCount, int rewardedCount) {
    // A rewarded ad weighs 1.4 interstitials. With 3 interstitials and 2 rewarded ads v is 5.8 and
    // the result 6; with 50 and 10 it is 64, which is capped at 63.
    float v = static_cast<float>(rewardedCount) * 1.4f + static_cast<float>(interstitialCount);
    int rounded = static_cast<int>(std::nearbyint(v));  // the default rounding mode: halves to even
    return std::min(rounded, 63);
}

}  // namespace Zelto::HyperCasual
