// Zelto::UserProperty: one set of analytics user properties (the A/B-test groups) and whether it
// has been sent. Sending sets each pair with the analytics SDK, mirrors the set as the attribution
// event "user_properties" and logs the pairs.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace sdk {
class AnalyticsSdk;
class AttributionSdk;
}

namespace Zelto {

struct UserProperty {
    std::vector<std::pair<std::string, std::string>> pairs;
    bool Sent = false;

    // Either SDK may be null (that side is skipped). Does nothing once sent.
    void Send(sdk::AnalyticsSdk* analytics, sdk::AttributionSdk* attribution,
              const std::string& adjustEventToken);
};

}  // namespace Zelto
