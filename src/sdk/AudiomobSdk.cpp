/*
 * Turns the SDK's enum values into fixed text; the returned pointers are string literals, so
 * callers must not free them and may keep them.
 */
#include "sdk/AudiomobSdk.h"

namespace sdk {

const char* AdUnitName(AudiomobAdUnit unit) {
    switch (unit) {
        case AudiomobAdUnit::SkippableRectangle: return "SkippableRectangle";
        case AudiomobAdUnit::UnskippableRectangle: return "UnskippableRectangle";
    }
    // Reached only by a value outside the enumerators, which gives empty text and not null; the
    // other two functions do the same.
    return "";
}

const char* AdStatusName(AudiomobAdStatus status) {
    switch (status) {
        case AudiomobAdStatus::Idle: return "Idle";
        case AudiomobAdStatus::Playing: return "Playing";
        case AudiomobAdStatus::Paused: return "Paused";
    }
    return "";
}

const char* FailReasonName(AudiomobFailReason reason) {
    switch (reason) {
        case AudiomobFailReason::RequestFailed: return "RequestFailed";
        case AudiomobFailReason::PlaybackFailed: return "PlaybackFailed";
    }
    return "";
}

}  // namespace sdk
