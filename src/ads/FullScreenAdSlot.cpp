/*
 * Keeps one full-screen ad unit supplied, with loadTimer acting as both countdown and state.
 * CountDown brings a queued load to Load, which goes to the SDK directly or after a bid answer;
 * Poll then turns Loading into Ready, while a load failure queues a retry. Attach has to come
 * first, since it stores the setup and routes the SDK events back here. When an ad closes or
 * cannot be displayed, the service's onEnd callback takes over and finishes in End, which releases
 * the shared screen and picks the next timer state.
 */
#include "ads/FullScreenAdSlot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/platform/Platform.h"
#include "sdk/HeaderBiddingSdk.h"
#include "sdk/MediationSdk.h"
#include "service/FirebaseWrapper.h"

namespace Zelto::HyperCasual {

namespace {
const char* Bool(bool b) { return b ? "True" : "False"; }
}  // namespace

void FullScreenAdSlot::Attach(Setup setup, AdUnitRouter& router, std::function<void()> onEnd) {
    _setup = std::move(setup);
    _onEnd = std::move(onEnd);
    // The handlers capture this, so the slot must stay at its address for as long as the router
    // can call them.
    AdUnitRouter::Handlers h;
    h.displayFailed = [this](const sdk::ErrorInfo&, const sdk::AdInfo&) { OnDisplayFailed(); };
    h.hidden = [this](const sdk::AdInfo&) { OnHidden(); };
    h.revenuePaid = [this](const sdk::AdInfo& ad) { OnRevenuePaid(ad); };
    h.loadFailed = [this](const sdk::ErrorInfo&) { OnLoadFailed(); };
    if (_format == AdFormat::Rewarded)
        h.rewardReceived = [this](const sdk::Reward&, const sdk::AdInfo&) { _rewardReceived = true; };
    router.Route(_format, _setup.unit, std::move(h));
}

void FullScreenAdSlot::CountDown(float dt) {
    // Zero or below and the huge Ready value are states, not countdowns, and must not be stepped.
    // With dt 0.016 a timer of 0.001 becomes -0.015, and the load goes out in the same call.
    if (loadTimer <= 0.0f || loadTimer >= 1e10f) return;
    loadTimer -= dt;
    if (loadTimer <= 0.0f) Load();
}

void FullScreenAdSlot::Poll() {
    if (!Loading() || !_setup.mediation || _setup.unit.empty()) return;
    const bool ready = _format == AdFormat::Interstitial ? _setup.mediation->IsInterstitialReady(_setup.unit)
                                                         : _setup.mediation->IsRewardedReady(_setup.unit);
    if (!ready) return;
    // A successful load ends the run of failures, so the next failure waits 2 s again instead of
    // continuing the longer delays.
    loadFailCount = 0;
    loadTimer = kReady;
}

void FullScreenAdSlot::Request() {
    eng::Log::Info(std::string("Load") + Name() + ": " + Bool(Loading()) + " " + Bool(Ready()) +
                   " T=" + eng::NumberText::Shortest(loadTimer));
    if (Ready() || Loading()) return;
    loadTimer = kQueueNow;
}

void FullScreenAdSlot::Show() {
    _screen.playing = true;
    if (!_setup.mediation) return;
    if (_format == AdFormat::Interstitial) _setup.mediation->ShowInterstitial(_setup.unit);
    else _setup.mediation->ShowRewarded(_setup.unit);
}

void FullScreenAdSlot::End() {
    _screen.playing = false;
    if (_format == AdFormat::Interstitial) {
        loadTimer = kQueueNow;
        return;
    }
    // Idle must be set before Request: the timer still holds Ready from the ad just shown, and
    // Request would refuse to queue anything.
    loadTimer = kIdle;
    if (!_rewardReceived) Request();
}

void FullScreenAdSlot::Load() {
    if (_setup.platform && !_setup.platform->network().IsReachable()) {
        // Being offline does not lengthen the delay. The count restarts at 0, OnLoadFailed raises
        // it to 1, and the network is checked again after 2 s.
        loadFailCount = 0;
        OnLoadFailed();
        return;
    }
    if (isFirstLoad && !_setup.bidSlot.empty() && _setup.headerBidding) {
        // Cleared before the request goes out, so later loads and retries skip the bid. An offline
        // attempt returns earlier and does not use up the first load. Both the bid's answer and
        // its error lead to LoadFromSdk, so a failed bid does not stop the ad from loading.
        isFirstLoad = false;
        // The timer stays at Loading until the bid answers and the SDK load goes out.
        sdk::BidRequest request{sdk::BidRequest::Kind::Video, 320, 480, _setup.bidSlot};
        _setup.headerBidding->LoadAd(request, _answers.Bind<const std::string&>([this](const std::string& response) {
            SetExtraParameter("amazon_ad_response", response);
            LoadFromSdk();
        }),
                                     _answers.Bind<const std::string&>([this](const std::string& error) {
                                         SetExtraParameter("amazon_ad_error", error);
                                         LoadFromSdk();
                                     }));
        return;
    }
    LoadFromSdk();
}

void FullScreenAdSlot::LoadFromSdk() {
    if (_setup.mediation) {
        if (_format == AdFormat::Interstitial) _setup.mediation->LoadInterstitial(_setup.unit);
        else _setup.mediation->LoadRewarded(_setup.unit);
    }
    // Zero is the upper edge of Loading: CountDown leaves it alone and Poll starts asking the SDK.
    loadTimer = 0.0f;
    eng::Log::Info(std::string("Load") + Name());
}

void FullScreenAdSlot::SetExtraParameter(const std::string& key, const std::string& value) {
    if (!_setup.mediation) return;
    if (_format == AdFormat::Interstitial) _setup.mediation->SetInterstitialLocalExtraParameter(_setup.unit, key, value);
    else _setup.mediation->SetRewardedLocalExtraParameter(_setup.unit, key, value);
}

void FullScreenAdSlot::OnLoadFailed() {
    int n = ++loadFailCount;
    // The first failure waits 2 s and the third 8 s; from the sixth on the cap keeps the wait at
    // 64 s.
    loadTimer = std::pow(2.0f, static_cast<float>(std::min(n, 6)));
    eng::Log::Info(std::string(Name()) + " Load Failed: " + std::to_string(n) + " t=" + eng::NumberText::Shortest(loadTimer));
}

void FullScreenAdSlot::OnHidden() {
    // Set before the callback so that the service already sees it there. A display failure leaves
    // the flag as it was. The callback is called without a check, so Attach needs a non-empty one.
    _screen.lastAdShown = true;
    _onEnd();
}

void FullScreenAdSlot::OnDisplayFailed() {
    if (_setup.firebase) _setup.firebase->AddErrorEvent(std::string("AddService.") + Name() + "DisplayFailed");
    _onEnd();
}

void FullScreenAdSlot::OnRevenuePaid(const sdk::AdInfo& ad) { SendRevenueEvents(_setup.firebase, Placement(), ad); }

void FullScreenAdSlot::SendRevenueEvents(Zelto::FirebaseWrapper* firebase, const char* placement, const sdk::AdInfo& ad) {
    if (!firebase) return;
    // Only the revenue event depends on the amount; an impression that earned 0 is still reported
    // by the event below.
    if (ad.revenue > 0.0)
        firebase->AddEvent("ze_revenue", {Zelto::Param("placement", placement), Zelto::Param("revenue", ad.revenue)});
    firebase->AddEvent("ad_impression", {Zelto::Param("ad_platform", "AppLovin"), Zelto::Param("ad_source", ad.networkName),
                                         Zelto::Param("ad_unit_name", ad.adUnitIdentifier),
                                         Zelto::Param("ad_format", ad.adFormat), Zelto::Param("value", ad.revenue),
                                         Zelto::Param("currency", "USD")});
}

}  // namespace Zelto::HyperCasual
