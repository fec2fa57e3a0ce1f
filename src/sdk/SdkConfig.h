// sdk::SdkConfig: the settings of the SDK stand-ins, read from the JSON file given by --sdk-config.
// Every value has a default that works offline, so no file is needed. A key this loader knows but
// whose value is wrong is an error naming the file and the key; top-level sections it does not
// know are kept as JSON text for the other stand-ins to read (SectionText).
//
//   {
//     "seed": 1,
//     "adKeysFile": "",                       // empty: <content>/settings/ad_keys.json
//     "analytics":   { "dependencyStatus": "Available", "latencyFrames": 3 },
//     "attribution": { "latencyFrames": 2, "adId": "...", "attributionDelayFrames": 30,
//                      "sendAttribution": true,
//                      "attribution": { "network": "Organic", "costAmount": null, ... } },
//     "crashReports": { },
//     "audioAds":    { "odeeo": { ... }, "audiomob": { ... } },  // see AudioAdNetworkSettings.h
//     "storeReview": { "requestError": "NoError", ... }           // see ReviewSettings.h
//   }
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/AnalyticsSdk.h"
#include "sdk/AudioAdNetworkSettings.h"
#include "sdk/AttributionSdk.h"
#include "sdk/ReviewSettings.h"

namespace sdk {

struct AnalyticsSettings {
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    int latencyFrames = 3;  // frames until the start-up check answers
};

struct AttributionSettings {
    int latencyFrames = 2;  // frames until an ad-id request answers
    std::string adId = "5f0c2a9e8b7d4c3a9e1f6b2d7c8a9e0f";
    bool sendAttribution = true;      // report an install attribution after start
    int attributionDelayFrames = 30;  // frames from start (or the end of the first-session delay)
    AttributionData attribution{.trackerToken = "abc123",
                                .trackerName = "Organic",
                                .network = "Organic"};
};

struct SdkConfig {
    uint32_t seed = 1;
    std::string adKeysFile;  // empty: the content root's settings/ad_keys.json
    AnalyticsSettings analytics;
    AttributionSettings attribution;
    AudioAdSettings audioAds;  // the two audio-ad networks
    ReviewSettings storeReview;  // the in-app review store

    // Reads `path`. On failure returns none and sets `error` to a message naming the file and
    // the key or the place that is wrong.
    static std::optional<SdkConfig> Load(const std::string& path, std::string* error);
    // Parses JSON text; `origin` names the text in messages.
    static std::optional<SdkConfig> Parse(std::string_view text, std::string_view origin,
                                          std::string* error);

    // The JSON text of a top-level section this loader does not read itself, or "" when absent.
    std::string SectionText(std::string_view name) const;

private:
    std::map<std::string, std::string, std::less<>> _otherSections;
};

}  // namespace sdk
