/*
 * Sends one set of user properties through both SDKs: the analytics calls run at once, while the
 * attribution event is built and tracked only when the ad id answer arrives.
 */
#include "service/FirebaseUserProperty.h"

#include "engine/core/Log.h"
#include "sdk/AnalyticsSdk.h"
#include "sdk/AttributionSdk.h"

namespace Zelto {

void UserProperty::Send(sdk::AnalyticsSdk* analytics, sdk::AttributionSdk* attribution,
                        const std::string& adjustEventToken) {
    if (Sent) return;
    std::string text = "[FirebaseManager.UserProperty.Send]\n";
    for (auto& [key, value] : pairs) {
        if (analytics) analytics->SetUserProperty(key, value);
        text += "\t" + key + " = " + value + "\n";
    }
    if (attribution) {
        // The answer carries its own copy of the pairs: a later set must not change this one.
        attribution->GetAdId([attribution, token = adjustEventToken, pairs = pairs](const std::string& adId) {
            sdk::AttributionEvent event(token);
            event.AddCallbackParameter("event_name", "user_properties");
            event.AddCallbackParameter("adid", adId);
            for (auto& [key, value] : pairs) event.AddCallbackParameter(key, value);
            attribution->TrackEvent(event);
        });
    }
    // Reached only when no call above has thrown, so after an exception the set still counts as
    // unsent and the next TrySend repeats it from the first pair.
    Sent = true;
    eng::Log::Info(text);
}

}  // namespace Zelto
