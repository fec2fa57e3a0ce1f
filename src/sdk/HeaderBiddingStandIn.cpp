/*
 * Answers through delayed dispatcher posts, so no callback runs inside the call that asked for it.
 * A bid's outcome and text are settled when LoadAd runs; the post only delivers them.
 */
#include "sdk/HeaderBiddingStandIn.h"

namespace sdk {

HeaderBiddingStandIn::HeaderBiddingStandIn(HeaderBiddingSettings settings, SdkDispatcher& dispatcher)
    : _settings(settings), _dispatcher(dispatcher) {}

// Pending posts capture this or belong to it, so they are dropped before the members go.
HeaderBiddingStandIn::~HeaderBiddingStandIn() { _dispatcher.Forget(this); }

void HeaderBiddingStandIn::Initialize(const std::string&) {
    if (_initializeCalled) return;
    _initializeCalled = true;
    // The call is already marked as made, so changing the mode afterwards and calling again still
    // does not initialise.
    if (_settings.mode == HeaderBiddingSettings::Mode::NeverInitialize) return;
    _dispatcher.Post(this, _settings.initDelayFrames, [this] { _initialized = true; });
}

void HeaderBiddingStandIn::LoadAd(const BidRequest& request, std::function<void(const std::string&)> onSuccess,
                                  std::function<void(const std::string&)> onFailure) {
    _requests.push_back(request);
    int n = ++_bids;
    // Decided now: a bid asked for before initialisation fails even if initialisation completes
    // during its latency.
    bool succeed = _initialized && _settings.mode == HeaderBiddingSettings::Mode::Succeed;
    std::string size = std::to_string(request.width) + "x" + std::to_string(request.height);
    std::string answer = succeed ? "bid " + std::to_string(n) + " " + size + " slot " + request.slotId
                                 : std::string(_initialized ? "no bid" : "not initialised") + " (" + size + ")";
    // Owned by this: a bid whose bidder has gone is not answered.
    _dispatcher.Post(this, _settings.latencyFrames, [succeed, answer, onSuccess = std::move(onSuccess),
                                                     onFailure = std::move(onFailure)] {
        if (succeed && onSuccess) onSuccess(answer);
        if (!succeed && onFailure) onFailure(answer);
    });
}

}  // namespace sdk
