// sdk::OdeeoSdk: the operations the game uses of the Odeeo audio-ad SDK: initialise with an app key,
// user ids, audio-icon placements (create, remove, icon size and position), per-placement audio
// callbacks, availability, show, whether an audio ad plays, and the application-pause handler.
// Callbacks come on the main thread. The stand-in that implements it is OdeeoStandIn.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/Signal.h"

namespace sdk {

enum class OdeeoLogLevel { None, Info, Debug };
enum class OdeeoIconPosition { TopLeft, TopCenter, TopRight, CenterLeft, Centered, CenterRight, BottomLeft,
                               BottomCenter, BottomRight };
enum class OdeeoPlacementType { AudioIconAd, AudioBannerAd, RewardedAudioIconAd };
enum class OdeeoShowFailReason { NotAvailable, AlreadyPlaying, NoInternetConnection, PlaybackFailed };

// The names as the SDK spells them ("AudioIconAd", "PlaybackFailed").
const char* PlacementTypeName(OdeeoPlacementType type);
const char* ShowFailReasonName(OdeeoShowFailReason reason);

// What an availability report says about the ad.
struct OdeeoAdData {
    double eCPM = 0.0;  // US dollars per thousand impressions; 0 when the network does not say
};

// One paid impression.
struct OdeeoImpressionData {
    std::string placementId;
    OdeeoPlacementType placementType = OdeeoPlacementType::AudioIconAd;
    double payableAmount = 0.0;  // US dollars for this impression
    std::string country;
};

// The audio callbacks of one placement.
struct OdeeoAudioCallbacks {
    eng::Signal<bool, const OdeeoAdData&> onAvailabilityChanged;  // is available, the ad
    eng::Signal<> onShow;
    eng::Signal<const std::string&, OdeeoShowFailReason, const std::string&> onShowFailed;  // id, reason, message
    eng::Signal<> onClick;
    eng::Signal<const OdeeoImpressionData&> onImpression;
};

class OdeeoSdk {
public:
    virtual ~OdeeoSdk() = default;

    virtual void SetLogLevel(OdeeoLogLevel level) = 0;
    virtual bool IsInitialized() const = 0;
    // `appKey` is a secret: never logged. One of the two events follows, a few frames later.
    virtual void Initialize(const std::string& appKey) = 0;
    virtual eng::Signal<>& OnInitializationSucceeded() = 0;
    virtual eng::Signal<int, const std::string&>& OnInitializationFailed() = 0;  // code, message

    virtual void SetPublisherUserId(const std::string& id) = 0;
    virtual void SetExtendedUserId(const std::string& partner, const std::string& id) = 0;

    virtual bool PlacementExists(const std::string& placementId) const = 0;
    virtual void RemoveAd(const std::string& placementId) = 0;
    virtual void CreateAudioIconAd(const std::string& placementId) = 0;
    virtual void SetIconSize(const std::string& placementId, int sizePixels) = 0;
    virtual void SetIconPosition(const std::string& placementId, OdeeoIconPosition position, int xOffset,
                                 int yOffset) = 0;
    // The placement's callbacks; null when the placement does not exist.
    virtual OdeeoAudioCallbacks* AudioCallbacks(const std::string& placementId) = 0;

    virtual bool IsAdAvailable(const std::string& placementId) const = 0;
    virtual void ShowAd(const std::string& placementId) = 0;
    // An audio ad of the SDK is playing (or paused in the middle).
    virtual bool IsAnyAudioAdPlaying() const = 0;
    // The host app paused (true) or resumed (false): the SDK pauses or resumes its audio.
    virtual void OnApplicationPause(bool paused) = 0;
};

}  // namespace sdk
