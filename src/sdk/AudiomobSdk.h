// sdk::AudiomobSdk: the operations the game uses of the Audiomob audio-ad SDK: initialise with a
// completion callback, forced test ads, and per ad unit availability, play, pause, resume, status
// and eCPM, with the SDK's events (clicked, failed, playback status changed, paid). Callbacks come
// on the main thread. The stand-in that implements it is AudiomobStandIn.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Signal.h"

namespace sdk {

enum class AudiomobAdUnit { SkippableRectangle, UnskippableRectangle };
enum class AudiomobAdStatus { Idle, Playing, Paused };
enum class AudiomobFailReason { RequestFailed, PlaybackFailed };
enum class AudiomobPlaybackStatus { Started, Paused, Resumed, Completed, Skipped };

// The names as the SDK spells them ("SkippableRectangle", "Playing", "RequestFailed").
const char* AdUnitName(AudiomobAdUnit unit);
const char* AdStatusName(AudiomobAdStatus status);
const char* FailReasonName(AudiomobFailReason reason);

struct AudiomobEcpm {
    float value = 0.0f;  // per thousand impressions
    std::string currency = "USD";
};

// A paid ad.
struct AudiomobAd {
    std::string id;
    std::string adUnitId;  // the ad unit's name
};

class AudiomobSdk {
public:
    virtual ~AudiomobSdk() = default;

    // `done` is called once, a few frames later, with whether the SDK started.
    virtual void Initialize(std::function<void(bool)> done) = 0;
    virtual void SetForceTestAds(bool on) = 0;
    virtual bool ForceTestAds() const = 0;

    virtual bool IsAdAvailable(AudiomobAdUnit unit) const = 0;
    virtual void PlayAd(AudiomobAdUnit unit) = 0;
    virtual void PauseAd(AudiomobAdUnit unit) = 0;
    virtual void ResumeAd(AudiomobAdUnit unit) = 0;
    // Idle whenever no ad is playing or paused.
    virtual AudiomobAdStatus GetAdStatus(AudiomobAdUnit unit) const = 0;
    virtual AudiomobEcpm GetAdEcpm(AudiomobAdUnit unit) const = 0;

    virtual eng::Signal<>& OnAdClicked() = 0;
    virtual eng::Signal<const std::string&, AudiomobFailReason>& OnAdFailed() = 0;  // text, reason
    virtual eng::Signal<int, AudiomobPlaybackStatus>& OnPlaybackStatusChanged() = 0;  // sequence, status
    virtual eng::Signal<const AudiomobAd&>& OnAdPaid() = 0;
};

}  // namespace sdk
