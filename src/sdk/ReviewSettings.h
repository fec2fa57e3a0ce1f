// sdk::ReviewSettings: the settings of the simulated in-app review store, the "storeReview" section
// of the --sdk-config file. Both operations answer a few frames after they were started; either may
// be told to fail with a named error. A launched flow shows the "Rate this game" panel until it is
// clicked (or, when `autoCloseFrames` is above 0, until that many frames have passed).
//
//   "storeReview": { "requestLatencyFrames": 4, "launchLatencyFrames": 3,
//                    "requestError": "NoError", "launchError": "NoError", "autoCloseFrames": 0 }
#pragma once
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace sdk {

// The answers of the review store's two operations. NoError is 0.
enum class ReviewErrorCode {
    NoError = 0,
    PlayStoreNotFound,
    NetworkError,
    ErrorRequestingFlow,
    ErrorLaunchingFlow,
};

const char* ReviewErrorName(ReviewErrorCode code);
// False when `name` is none of the names above.
bool ReviewErrorFromName(std::string_view name, ReviewErrorCode& out);

struct ReviewSettings {
    int requestLatencyFrames = 4;  // frames until the review-flow request finishes
    int launchLatencyFrames = 3;   // frames until the panel appears (or the launch fails)
    int closeLatencyFrames = 2;    // frames from the closing click until the launch finishes
    ReviewErrorCode requestError = ReviewErrorCode::NoError;
    ReviewErrorCode launchError = ReviewErrorCode::NoError;
    int autoCloseFrames = 0;  // 0: the panel stays until it is clicked

    // Reads the JSON text of the section (keys it does not name keep their defaults). A failure
    // names the wrong key ("storeReview.requestError must be ...").
    static eng::Result<ReviewSettings> FromJson(std::string_view json);
};

}  // namespace sdk
