/*
 * Maps the SDK's placement types and show-failure reasons to fixed text through one switch each,
 * without any state.
 */
#include "sdk/OdeeoSdk.h"

namespace sdk {

const char* PlacementTypeName(OdeeoPlacementType type) {
    switch (type) {
        case OdeeoPlacementType::AudioIconAd: return "AudioIconAd";
        case OdeeoPlacementType::AudioBannerAd: return "AudioBannerAd";
        case OdeeoPlacementType::RewardedAudioIconAd: return "RewardedAudioIconAd";
    }
    // Reached only by a value outside the enum; the result is then an empty string, not null.
    return "";
}

const char* ShowFailReasonName(OdeeoShowFailReason reason) {
    switch (reason) {
        case OdeeoShowFailReason::NotAvailable: return "NotAvailable";
        case OdeeoShowFailReason::AlreadyPlaying: return "AlreadyPlaying";
        case OdeeoShowFailReason::NoInternetConnection: return "NoInternetConnection";
        case OdeeoShowFailReason::PlaybackFailed: return "PlaybackFailed";
    }
    return "";
}

}  // namespace sdk
