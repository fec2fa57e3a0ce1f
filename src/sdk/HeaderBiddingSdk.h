// sdk::HeaderBiddingSdk: the operations the game uses of the header-bidding SDK: start it with the
// app id, tell it the mediation network, switch its logging and test mode, and ask for a bid for a
// slot. A bid's answer (a response or an error, as texts the mediation SDK carries as local extra
// parameters) comes on the main thread a few frames later. The stand-in is HeaderBiddingStandIn.
#pragma once
#include <functional>
#include <string>

namespace sdk {

struct BidRequest {
    enum class Kind { Video, Banner };
    Kind kind = Kind::Video;
    int width = 0;
    int height = 0;
    std::string slotId;
};

class HeaderBiddingSdk {
public:
    virtual ~HeaderBiddingSdk() = default;
    virtual void Initialize(const std::string& appId) = 0;  // the app id is a secret: never logged
    virtual bool IsInitialized() const = 0;
    virtual void SetMediationNetwork(const std::string& network) = 0;
    virtual void EnableLogging(bool on) = 0;
    virtual void EnableTesting(bool on) = 0;
    // One of the two is called once, later, on the main thread.
    virtual void LoadAd(const BidRequest& request, std::function<void(const std::string& response)> onSuccess,
                        std::function<void(const std::string& error)> onFailure) = 0;
};

}  // namespace sdk
