/*
 * Turns the audio-ad service's signals into analytics events. Connect ties each signal to a static
 * handler and keeps the connections, which are the only state held here. The handlers take the
 * Firebase wrapper as a parameter, so they also work without a connected relay. A paid impression
 * takes the longest path: OnAdPaid passes it on to both the revenue event and the impression
 * event.
 */
#include "ads/AudioAdRelays.h"

#include <cctype>

#include "audioads/AudioAdService.h"
#include "engine/core/Log.h"
#include "service/FirebaseWrapper.h"

namespace Zelto::HyperCasual {

using AudioAdManager::AudioAdImpressionData;

std::string AudioAdRelays::Lower(const std::string& name) {
    std::string s = name;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold for non-ASCII bytes.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

void AudioAdRelays::Connect(AudioAdManager::AudioAdService& service, FirebaseWrapper& firebase) {
    // Dropping the old connections first keeps a second Connect from relaying each event twice.
    _connections.clear();
    // The lambdas copy this pointer and do not capture the relay object, so they depend only on
    // the wrapper staying alive.
    FirebaseWrapper* fb = &firebase;
    _connections.push_back(service.OnAdTryShowEvent().Connect([fb](const std::string& n) { OnAdTryShow(*fb, n); }));
    _connections.push_back(service.OnAdShowEvent().Connect([fb](const std::string& n) { OnAdShow(*fb, n); }));
    _connections.push_back(service.OnAdShowFailedEvent().Connect(
        [fb](const std::string& n, const std::string& r) { OnAdShowFailed(*fb, n, r); }));
    _connections.push_back(service.OnAdClickedEvent().Connect([fb](const std::string& n) { OnAdClicked(*fb, n); }));
    _connections.push_back(service.OnAdPaidEvent().Connect(
        [fb](const std::string& n, const AudioAdImpressionData& i) { OnAdPaid(*fb, n, i); }));
}

void AudioAdRelays::OnAdTryShow(FirebaseWrapper& firebase, const std::string& name) {
    firebase.AddEvent("ze_" + Lower(name) + "_try_show");
}

void AudioAdRelays::OnAdShow(FirebaseWrapper& firebase, const std::string& name) {
    firebase.AddEvent("ze_" + Lower(name) + "_show");
}

void AudioAdRelays::OnAdClicked(FirebaseWrapper& firebase, const std::string& name) {
    firebase.AddEvent("ze_" + Lower(name) + "_click");
}

void AudioAdRelays::OnAdShowFailed(FirebaseWrapper& firebase, const std::string& name, const std::string& reason) {
    // The name keeps its case here, unlike in the event names: "Odeeo" failing with "timeout"
    // gives "Odeeo: timeout".
    firebase.AddErrorEvent(name + ": " + reason);
}

void AudioAdRelays::OnAdPaid(FirebaseWrapper& firebase, const std::string& name,
                             const AudioAdImpressionData& impression) {
    OnRevenuePaid(firebase, Lower(name), impression.Revenue());
    // Sent whatever the revenue is: an impression with revenue 0 produces no "ze_revenue" but
    // still an "ad_impression".
    SendAudioAdImpressionEvent(firebase, impression);
}

void AudioAdRelays::OnRevenuePaid(FirebaseWrapper& firebase, const std::string& placement, double revenue) {
    if (revenue > 0) firebase.AddEvent("ze_revenue", {{"placement", placement}, {"revenue", revenue}});
}

void AudioAdRelays::SendAudioAdImpressionEvent(FirebaseWrapper& firebase, const AudioAdImpressionData& impression) {
    // The revenue goes out unconverted under a fixed currency, so the impression has to carry US
    // dollars.
    firebase.AddEvent("ad_impression", {{"ad_platform", impression.AdPlatform()},
                                        {"ad_source", impression.AdSource()},
                                        {"ad_unit_name", impression.AdUnitName()},
                                        {"ad_format", impression.AdFormat()},
                                        {"value", impression.Revenue()},
                                        {"currency", "USD"}});
    eng::Log::Info("[Audio Ads] Send ad_impression: " + impression.ToString());
}

}  // namespace Zelto::HyperCasual
