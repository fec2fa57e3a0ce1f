// sdk::AttributionSdk: the operations the game uses of the attribution SDK: start with a
// configuration, track events (a token plus callback parameters) and ad-revenue records, ask for
// the device's attribution id (answered later on the main thread), end the first-session delay.
// The install attribution reaches the game through the configuration's attribution-changed
// handler. The stand-in that implements it is AttributionStandIn.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sdk {

// The install attribution as the SDK reports it.
struct AttributionData {
    std::string trackerToken;
    std::string trackerName;
    std::string network;
    std::string campaign;
    std::string adgroup;
    std::string creative;
    std::string clickLabel;
    std::string costType;
    std::optional<double> costAmount;
    std::string costCurrency;
};

enum class AttributionEnvironment { Sandbox, Production };

struct AttributionConfig {
    std::string appToken;  // a secret: never logged or recorded
    AttributionEnvironment environment = AttributionEnvironment::Production;
    bool costDataInAttribution = false;
    std::function<void(const AttributionData&)> onAttributionChanged;
    double trackingAuthorizationWaitSeconds = 0.0;
    // While on, the install attribution is held back until EndFirstSessionDelay().
    bool firstSessionDelay = false;
};

// One event to track: its token and the callback parameters sent with it, in order.
class AttributionEvent {
public:
    explicit AttributionEvent(std::string token) : _token(std::move(token)) {}
    void AddCallbackParameter(std::string key, std::string value) {
        _callbackParameters.emplace_back(std::move(key), std::move(value));
    }
    const std::string& token() const { return _token; }
    const std::vector<std::pair<std::string, std::string>>& callbackParameters() const {
        return _callbackParameters;
    }

private:
    std::string _token;
    std::vector<std::pair<std::string, std::string>> _callbackParameters;
};

// One paid ad impression reported to attribution.
struct AttributionAdRevenue {
    std::string source;  // "applovin_max_sdk"
    double revenue = 0.0;
    std::string currency;  // "USD"
    std::string network;
    std::string adUnit;
    std::string placement;
};

class AttributionSdk {
public:
    virtual ~AttributionSdk() = default;
    virtual void Start(AttributionConfig config) = 0;
    virtual void TrackEvent(const AttributionEvent& event) = 0;
    virtual void TrackAdRevenue(const AttributionAdRevenue& revenue) = 0;
    // `done` is called once, on the main thread, a few frames later, with the device's id.
    virtual void GetAdId(std::function<void(const std::string&)> done) = 0;
    virtual void EndFirstSessionDelay() = 0;
};

}  // namespace sdk
