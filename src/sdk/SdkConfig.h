// sdk::SdkConfig: the settings of the SDK stand-ins, read from the JSON file given by --sdk-config.
// Every value has a default that works offline, so no file is needed. A key this loader knows but
// whose value is wrong, and a section or key it does not know (a misspelling), is an error naming
// the file and the key; values never appear in the messages.
//
//   {
//     "seed": 1,
//     "adKeysFile": "",                       // empty: <content>/settings/ad_keys.json
//     "analytics":   { "dependencyStatus": "Available", "latencyFrames": 3 },
//     "attribution": { "latencyFrames": 2, "adId": "...", "attributionDelayFrames": 30,
//                      "sendAttribution": true,
//                      "attribution": { "network": "Organic", "costAmount": null, ... } },
//     "crashReports": { },
//     "audioAds":    { "odeeo": { ... }, "audiomob": { ... } }   // see AudioAdNetworkSettings.h
//     "storeReview": { "requestError": "NoError", ... }           // see ReviewSettings.h
//     "mediation": { "initDelayFrames": 30, "countryCode": "us", "hasUserConsent": true,
//                    "consentGeography": "Other", "callbackLatencyFrames": 2,
//                    "bannerRefreshSeconds": 30,
//                    "interstitial": { "fillRate": 0.9, "loadSeconds": 1.5, "displayFailureRate": 0,
//                                      "neverCloseChance": 0, "ecpmMedian": 6, "ecpmSpread": 0.4,
//                                      "networkName": "...", "closeAfterSeconds": 4 },
//                    "rewarded": { ... }, "banner": { ... } },
//     "headerBidding": { "mode": "succeed", "initDelayFrames": 20, "latencyFrames": 6 }
//   }
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "sdk/AnalyticsSdk.h"
#include "sdk/AudioAdNetworkSettings.h"
#include "sdk/AttributionSdk.h"
#include "sdk/MediationSdk.h"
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

// One ad unit of the simulated mediation network.
struct MediationUnitSettings {
    double fillRate = 0.9;            // chance that a load finds an ad
    double loadSeconds = 1.5;         // unscaled seconds until a load answers
    double displayFailureRate = 0.0;  // chance that showing fails
    double neverCloseChance = 0.0;    // chance that a shown ad never reports closing
    double ecpmMedian = 6.0;          // US dollars per thousand impressions (log-normal)
    double ecpmSpread = 0.4;          // standard deviation of the eCPM's logarithm
    std::string networkName = "Spring Test Network";
    double closeAfterSeconds = 4.0;   // countdown before a full-screen ad's close button shows
};

struct MediationSettings {
    int initDelayFrames = 30;        // frames from InitializeSdk to the initialised callback
    int callbackLatencyFrames = 2;   // frames from an event to its callback
    std::string countryCode = "us";
    bool hasUserConsent = true;
    ConsentFlowUserGeography consentGeography = ConsentFlowUserGeography::Other;
    double bannerRefreshSeconds = 30.0;  // a shown banner loads (and pays) again this often
    MediationUnitSettings interstitial;
    MediationUnitSettings rewarded;
    MediationUnitSettings banner{.fillRate = 1.0, .loadSeconds = 1.0, .ecpmMedian = 0.6};
};

struct HeaderBiddingSettings {
    enum class Mode { Succeed, Fail, NeverInitialize };
    Mode mode = Mode::Succeed;
    int initDelayFrames = 20;  // frames until the SDK counts as initialised
    int latencyFrames = 6;     // frames until a bid answers
};

struct SdkConfig {
    uint32_t seed = 1;
    std::string adKeysFile;  // empty: the content root's settings/ad_keys.json
    AnalyticsSettings analytics;
    AttributionSettings attribution;
    AudioAdSettings audioAds;  // the two audio-ad networks
    MediationSettings mediation;
    HeaderBiddingSettings headerBidding;
    ReviewSettings storeReview;  // the in-app review store

    // Reads `path`; a failure names the file and the key or the place that is wrong.
    static eng::Result<SdkConfig> Load(const std::string& path);
    // Reads JSON text; `origin` (a file name) names the text in the messages.
    static eng::Result<SdkConfig> FromJson(std::string_view text, std::string_view origin);
};

}  // namespace sdk
