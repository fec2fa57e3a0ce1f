/*
 * Subscribes once to the mediation SDK's callbacks and looks up the handlers of each event by
 * format and unit, so events of unrouted units are dropped. Reset chooses the SDK, and the first
 * Route after it subscribes. The forwarders capture this router, so it must stay in place while
 * connected.
 */
#include "ads/AdUnitRouter.h"

#include "sdk/MediationSdk.h"

namespace Zelto {

void AdUnitRouter::Route(AdFormat format, const std::string& unit, Handlers handlers) {
    if (!_sdk) return;
    // The connection list doubles as the subscribed flag: later routes only add to the map, and no
    // event is delivered twice.
    if (_connections.empty()) Subscribe();
    _routes[{format, unit}] = std::move(handlers);
}

void AdUnitRouter::Reset(sdk::MediationSdk* sdk) {
    // The old SDK's connections go first, before the routes and the pointer they work with.
    _connections.clear();
    _routes.clear();
    _sdk = sdk;
}

// The pointer refers to the map's own entry. Adding other routes leaves it valid, while Reset ends
// its life.
const AdUnitRouter::Handlers* AdUnitRouter::Find(AdFormat format, const std::string& unit) const {
    auto it = _routes.find({format, unit});
    return it == _routes.end() ? nullptr : &it->second;
}

void AdUnitRouter::Subscribe() {
    SubscribeFullScreen(AdFormat::Interstitial);
    SubscribeFullScreen(AdFormat::Rewarded);
    SubscribeBanner();
    _connections.push_back(_sdk->onRewardedAdReceivedReward.Connect(
        [this](const std::string& u, const sdk::Reward& r, const sdk::AdInfo& ad) {
            if (auto* h = Find(AdFormat::Rewarded, u); h && h->rewardReceived) h->rewardReceived(r, ad);
        }));
}

void AdUnitRouter::SubscribeFullScreen(AdFormat format) {
    auto& cb = format == AdFormat::Interstitial ? _sdk->interstitial : _sdk->rewarded;
    // One forwarder per callback that carries only an AdInfo.
    auto info = [this, format](InfoHandler Handlers::*member) {
        // The inner lambda copies format and member, because it outlives this call and runs when
        // the SDK raises the event.
        return [this, format, member](const std::string& u, const sdk::AdInfo& ad) {
            if (auto* h = Find(format, u); h && h->*member) (h->*member)(ad);
        };
    };
    _connections.push_back(cb.onAdLoadFailed.Connect([this, format](const std::string& u, const sdk::ErrorInfo& e) {
        // Two tests are needed: the unit may have no route, and a routed unit may have left this
        // handler empty, which would throw if called.
        if (auto* h = Find(format, u); h && h->loadFailed) h->loadFailed(e);
    }));
    _connections.push_back(cb.onAdLoaded.Connect(info(&Handlers::loaded)));
    _connections.push_back(cb.onAdDisplayFailed.Connect(
        [this, format](const std::string& u, const sdk::ErrorInfo& e, const sdk::AdInfo& ad) {
            if (auto* h = Find(format, u); h && h->displayFailed) h->displayFailed(e, ad);
        }));
    _connections.push_back(cb.onAdDisplayed.Connect(info(&Handlers::displayed)));
    _connections.push_back(cb.onAdClicked.Connect(info(&Handlers::clicked)));
    _connections.push_back(cb.onAdHidden.Connect(info(&Handlers::hidden)));
    _connections.push_back(cb.onAdRevenuePaid.Connect(info(&Handlers::revenuePaid)));
}

// Connects just the three banner events that Handlers supports; a banner route's other handlers
// are not called.
void AdUnitRouter::SubscribeBanner() {
    auto info = [this](InfoHandler Handlers::*member) {
        return [this, member](const std::string& u, const sdk::AdInfo& ad) {
            if (auto* h = Find(AdFormat::Banner, u); h && h->*member) (h->*member)(ad);
        };
    };
    _connections.push_back(_sdk->banner.onAdLoaded.Connect(info(&Handlers::loaded)));
    _connections.push_back(_sdk->banner.onAdClicked.Connect(info(&Handlers::clicked)));
    _connections.push_back(_sdk->banner.onAdRevenuePaid.Connect(info(&Handlers::revenuePaid)));
}

}  // namespace Zelto
