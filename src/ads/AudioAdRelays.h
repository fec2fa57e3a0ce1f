// Zelto::HyperCasual::AudioAdRelays: the ad service's relays from the audio-ad service's five
// events to analytics: "ze_<provider>_try_show", "ze_<provider>_show" and "ze_<provider>_click"
// (provider name in lower case), the error event "<name>: <reason>" on a failed show, and for a
// paid impression "ze_revenue" (placement = provider in lower case, only for revenue above 0) and
// "ad_impression" with the impression's six parameters, logged as "[Audio Ads] Send ad_impression: ".
//
//   relays.Connect(*audioAdService, *firebase);   // once, with the ad service's other subscriptions
#pragma once
#include <string>
#include <vector>

#include "engine/core/Signal.h"

namespace Zelto {
class FirebaseWrapper;
}
namespace Zelto::AudioAdManager {
class AudioAdService;
class AudioAdImpressionData;
}  // namespace Zelto::AudioAdManager

namespace Zelto::HyperCasual {

class AudioAdRelays {
public:
    // Subscribes to the five events; `firebase` must outlive the subscriptions (this object, or
    // Disconnect()). A second Connect replaces the first.
    void Connect(AudioAdManager::AudioAdService& audioAdService, FirebaseWrapper& firebase);
    void Disconnect() { _connections.clear(); }
    bool connected() const { return !_connections.empty(); }

    static void OnAdTryShow(FirebaseWrapper& firebase, const std::string& name);
    static void OnAdShow(FirebaseWrapper& firebase, const std::string& name);
    static void OnAdClicked(FirebaseWrapper& firebase, const std::string& name);
    static void OnAdShowFailed(FirebaseWrapper& firebase, const std::string& name, const std::string& reason);
    static void OnAdPaid(FirebaseWrapper& firebase, const std::string& name,
                         const AudioAdManager::AudioAdImpressionData& impression);
    // "ze_revenue" with "placement" and "revenue", only when the revenue is above 0.
    static void OnRevenuePaid(FirebaseWrapper& firebase, const std::string& placement, double revenue);
    static void SendAudioAdImpressionEvent(FirebaseWrapper& firebase,
                                           const AudioAdManager::AudioAdImpressionData& impression);
    // "odeeo" for "Odeeo".
    static std::string Lower(const std::string& name);

private:
    std::vector<eng::Connection> _connections;
};

}  // namespace Zelto::HyperCasual
