// sdk::HeaderBiddingStandIn: the header-bidding SDK as this desktop build has it, driven by the
// "headerBidding" settings: it counts as initialised some frames after Initialize (or never, in the
// "neverInitialize" mode), and answers each bid some frames later with a response ("succeed") or
// an error ("fail"; also while it is not initialised). The app id is a secret and is not kept.
#pragma once
#include <string>
#include <vector>

#include "sdk/HeaderBiddingSdk.h"
#include "sdk/SdkConfig.h"
#include "sdk/SdkDispatcher.h"

namespace sdk {

class HeaderBiddingStandIn final : public HeaderBiddingSdk {
public:
    // `dispatcher` must outlive the stand-in.
    HeaderBiddingStandIn(HeaderBiddingSettings settings, SdkDispatcher& dispatcher);
    ~HeaderBiddingStandIn() override;

    void Initialize(const std::string& appId) override;
    bool IsInitialized() const override { return _initialized; }
    void SetMediationNetwork(const std::string& network) override { _network = network; }
    void EnableLogging(bool on) override { _logging = on; }
    void EnableTesting(bool on) override { _testing = on; }
    void LoadAd(const BidRequest& request, std::function<void(const std::string&)> onSuccess,
                std::function<void(const std::string&)> onFailure) override;

    const std::vector<BidRequest>& requests() const { return _requests; }
    const std::string& mediationNetwork() const { return _network; }
    bool logging() const { return _logging; }
    bool testing() const { return _testing; }
    HeaderBiddingSettings& settings() { return _settings; }

private:
    HeaderBiddingSettings _settings;
    SdkDispatcher& _dispatcher;
    bool _initializeCalled = false;
    bool _initialized = false;
    bool _logging = true;
    bool _testing = true;
    std::string _network;
    std::vector<BidRequest> _requests;
    int _bids = 0;
};

}  // namespace sdk
