// sdk::OdeeoStandIn: the Odeeo audio-ad SDK as this desktop build has it. Initialisation answers
// a few frames later (or fails, when told to). Each created placement fills ads over time
// (AudioAdFill; no fill without a network) and reports its availability with the ad's eCPM; a show
// plays the generated clip on its own audio source for the ad's length and draws the audio icon at
// the placement's icon size and position (screen pixels from the top-left corner) while it plays,
// pays one impression (the ad's eCPM / 1000), is tapped at the click rate (and whenever a person taps
// the icon), or fails at the failure rate. The application-pause handler pauses and resumes the ad's sound and its time.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "sdk/AudioAdNetworkSettings.h"
#include "sdk/AudioAdPlayer.h"
#include "sdk/OdeeoSdk.h"
#include "sdk/SdkDispatcher.h"

namespace eng {
class Engine;
class SceneObject;
class Canvas;
class RectTransform;
}  // namespace eng

namespace sdk {

class OdeeoStandIn final : public OdeeoSdk {
public:
    // Resource paths of the icon's pictures (tinted).
    static constexpr const char* kIconDisc = "Sprites/UI/Circle";
    static constexpr const char* kIconRing = "Sprites/UI/Ring";
    static constexpr const char* kIconGlyph = "Sprites/UI/SoundOn";

    // The ad's sound and its icon go into `engine`; `dispatcher` must outlive the stand-in.
    OdeeoStandIn(eng::Engine& engine, AudioAdNetworkSettings settings, bool reportsEcpm, SdkDispatcher& dispatcher,
                 uint32_t seed);
    ~OdeeoStandIn() override;

    void SetLogLevel(OdeeoLogLevel level) override { _logLevel = level; }
    bool IsInitialized() const override { return _initialized; }
    void Initialize(const std::string& appKey) override;
    eng::Signal<>& OnInitializationSucceeded() override { return _onInitSucceeded; }
    eng::Signal<int, const std::string&>& OnInitializationFailed() override { return _onInitFailed; }
    void SetPublisherUserId(const std::string& id) override { _publisherUserId = id; }
    void SetExtendedUserId(const std::string& partner, const std::string& id) override;
    bool PlacementExists(const std::string& placementId) const override;
    void RemoveAd(const std::string& placementId) override;
    void CreateAudioIconAd(const std::string& placementId) override;
    void SetIconSize(const std::string& placementId, int sizePixels) override;
    void SetIconPosition(const std::string& placementId, OdeeoIconPosition position, int xOffset, int yOffset) override;
    OdeeoAudioCallbacks* AudioCallbacks(const std::string& placementId) override;
    bool IsAdAvailable(const std::string& placementId) const override;
    void ShowAd(const std::string& placementId) override;
    bool IsAnyAudioAdPlaying() const override;
    void OnApplicationPause(bool paused) override;

    // One frame of `dt` unscaled seconds: fill attempts, the playing ad, the icon.
    void Tick(double dt, bool online);

    // --- For tests and the overlay -----------------------------------------------------------------
    struct IconLayout {
        int size = 0;
        OdeeoIconPosition position = OdeeoIconPosition::TopLeft;
        int x = 0;
        int y = 0;
    };
    const IconLayout* Icon(const std::string& placementId) const;
    const std::string& publisherUserId() const { return _publisherUserId; }
    const std::string& extendedUserId(const std::string& partner) const;
    OdeeoLogLevel logLevel() const { return _logLevel; }
    const AudioAdPlayer& player() const { return _player; }
    // The icon overlay is showing (while an icon placement's ad plays).
    bool iconVisible() const;
    // The icon's rectangle in screen pixels (x, y from the top-left; w, h), from the last layout.
    struct PixelRect { float x = 0, y = 0, w = 0, h = 0; };
    PixelRect iconRect() const;
    int impressions() const { return _impressions; }
    AudioAdNetworkSettings& settings() { return _settings; }

private:
    struct Placement {
        std::unique_ptr<OdeeoAudioCallbacks> callbacks = std::make_unique<OdeeoAudioCallbacks>();
        std::unique_ptr<AudioAdFill> fill;
        IconLayout icon;
    };
    Placement* Find(const std::string& id);
    void FailShow(const std::string& id, OdeeoShowFailReason reason, const std::string& message);
    void BeginAd(const std::string& id);
    void EndAd();
    void ShowIcon(const IconLayout& icon);
    void BuildIconOverlay();
    void HideIcon();
    void LayoutIcon();

    eng::Engine& _engine;
    AudioAdNetworkSettings _settings;
    bool _reportsEcpm = true;
    SdkDispatcher& _dispatcher;
    eng::Random _random;
    OdeeoLogLevel _logLevel = OdeeoLogLevel::Info;
    bool _initialized = false;
    bool _initializing = false;
    eng::Signal<> _onInitSucceeded;
    eng::Signal<int, const std::string&> _onInitFailed;
    std::string _publisherUserId;
    std::map<std::string, std::string> _extendedUserIds;
    std::map<std::string, Placement> _placements;

    AudioAdPlayer _player;
    std::string _playingId;   // the placement whose ad plays ("" when none)
    bool _showPending = false;
    bool _appPaused = false;
    double _clickAt = -1.0;  // seconds into the ad when it is tapped; negative: never
    double _playingEcpm = 0.0;
    int _impressions = 0;

    eng::Ref<eng::SceneObject> _overlay;
    eng::Ref<eng::Canvas> _canvas;
    eng::Ref<eng::RectTransform> _iconRect;
    IconLayout _shownIcon;
    eng::Connection _iconClick;
};

}  // namespace sdk
