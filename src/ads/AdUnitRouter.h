// Zelto::AdUnitRouter: one subscription to the mediation SDK's callbacks that hands each event only
// to the handlers routed for its ad unit and format, so no handler filters by unit. The callbacks
// keep their unit ids (the SDK's interface has them); the handlers get the rest. The router
// subscribes on its first Route, so its place among other subscribers is the moment its owner
// first cares.
//
//   router.Route(AdFormat::Interstitial, unit, {.hidden = [this](const sdk::AdInfo&) { ... }});
#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Signal.h"

namespace sdk {
class MediationSdk;
struct AdInfo;
struct ErrorInfo;
struct Reward;
}  // namespace sdk

namespace Zelto {

enum class AdFormat { Interstitial, Rewarded, Banner };

class AdUnitRouter {
public:
    using InfoHandler = std::function<void(const sdk::AdInfo&)>;
    // Every handler is optional; banners have loaded, clicked and revenuePaid only.
    struct Handlers {
        std::function<void(const sdk::ErrorInfo&)> loadFailed;
        InfoHandler loaded;
        std::function<void(const sdk::ErrorInfo&, const sdk::AdInfo&)> displayFailed;
        InfoHandler displayed;
        InfoHandler clicked;
        InfoHandler hidden;
        InfoHandler revenuePaid;
        std::function<void(const sdk::Reward&, const sdk::AdInfo&)> rewardReceived;  // rewarded only
    };

    // Routes of the SDK `sdk` (null: routes go nowhere).
    explicit AdUnitRouter(sdk::MediationSdk* sdk = nullptr) : _sdk(sdk) {}
    AdUnitRouter(const AdUnitRouter&) = delete;
    AdUnitRouter& operator=(const AdUnitRouter&) = delete;

    // `unit` of `format` gets `handlers`, in place of any it had.
    void Route(AdFormat format, const std::string& unit, Handlers handlers);
    // Forgets the routes and the subscription; `sdk` is the one the next Route subscribes to.
    void Reset(sdk::MediationSdk* sdk);

private:
    const Handlers* Find(AdFormat format, const std::string& unit) const;
    void Subscribe();
    void SubscribeFullScreen(AdFormat format);
    void SubscribeBanner();

    sdk::MediationSdk* _sdk;
    std::map<std::pair<AdFormat, std::string>, Handlers> _routes;
    std::vector<eng::Connection> _connections;
};

}  // namespace Zelto
