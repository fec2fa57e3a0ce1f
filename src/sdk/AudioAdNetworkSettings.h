// sdk::AudioAdSettings: the settings of the two simulated audio-ad networks, the "audioAds" section
// of the --sdk-config file. Each network fills ads over time (the first one `firstFillSeconds` after
// it has started, later ones a random time after the last ad ended), prices each ad with a random
// eCPM, plays it for a random length, and fails shows and counts clicks at the given rates.
// Every value has a default that makes an ad available within the first minute of play.
//
//   "audioAds": {
//     "odeeo":    { "initLatencyFrames": 20, "firstFillSeconds": 12, "ecpmMin": 2, "ecpmMax": 6, ... },
//     "audiomob": { "initFails": true }
//   }
#pragma once
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace sdk {

struct AudioAdNetworkSettings {
    int initLatencyFrames = 20;    // frames until initialisation answers
    bool initFails = false;        // initialisation answers with a failure
    int answerLatencyFrames = 3;   // frames until a show (or its failure) is reported
    double firstFillSeconds = 12;  // seconds after start until the first fill attempt
    double refillSecondsMin = 8;   // after an ad (or a missed fill): seconds until the next attempt
    double refillSecondsMax = 20;
    double fillRate = 0.9;  // chance that a fill attempt finds an ad
    double ecpmMin = 2.0;   // eCPM of each ad, US dollars, uniform in [min, max]
    double ecpmMax = 6.0;
    double adSecondsMin = 6.0;  // length of each ad
    double adSecondsMax = 6.0;
    double showFailureRate = 0.05;  // chance that a show fails
    double clickRate = 0.1;         // chance that a played ad is tapped
};

struct AudioAdSettings {
    AudioAdNetworkSettings odeeo;
    // An availability report carries the ad's eCPM (false: it says 0).
    bool odeeoReportsEcpm = true;
    AudioAdNetworkSettings audiomob{.firstFillSeconds = 8, .fillRate = 0.8, .ecpmMin = 1.5, .ecpmMax = 7.0};

    // Reads the JSON text of the section (keys it does not name keep their defaults). A failure
    // names the wrong key ("audioAds.odeeo.fillRate must be ...").
    static eng::Result<AudioAdSettings> FromJson(std::string_view json);
};

}  // namespace sdk
