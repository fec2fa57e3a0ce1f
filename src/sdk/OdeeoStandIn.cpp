/*
 * Simulates an audio-ad network inside the game: placements fill with ads over time, and one ad at
 * a time plays with an icon drawn over the screen. Initialize must succeed before fills start or
 * an ad can show; placements created earlier wait for it. ShowAd checks and reserves the ad,
 * BeginAd runs some frames later through the dispatcher, and Tick advances fills and playback
 * until EndAd. Delayed steps look the placement up again by id, since it may have been removed
 * meanwhile.
 */
#include "sdk/OdeeoStandIn.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "sdk/Chance.h"

namespace sdk {

namespace {
constexpr int kOverlaySortingOrder = 32000;  // above the game's UI
constexpr int kInitFailedCode = 2;

// Spreads the draw linearly over the configured range: with 10 to 30 seconds, a draw of 0.25 gives
// 10 + 20 * 0.25 = 15 seconds.
double Length(const AudioAdNetworkSettings& s, eng::Random& r) {
    return s.adSecondsMin + (s.adSecondsMax - s.adSecondsMin) * static_cast<double>(r.Value());
}
}  // namespace

OdeeoStandIn::OdeeoStandIn(eng::Engine& engine, AudioAdNetworkSettings settings, bool reportsEcpm,
                           SdkDispatcher& dispatcher, uint32_t seed)
    : _engine(engine),
      _settings(settings),
      _reportsEcpm(reportsEcpm),
      _dispatcher(dispatcher),
      _random(seed),
      _player(engine, "OdeeoAudioAd") {}

OdeeoStandIn::~OdeeoStandIn() {
    // The posted lambdas hold a raw `this`, so they are withdrawn before the members they use go
    // away.
    _dispatcher.Forget(this);
    _player.Stop();
}

void OdeeoStandIn::Initialize(const std::string& appKey) {
    // A repeat call during an attempt or after success raises no event. After a failure both flags
    // are false, so the caller can try again.
    if (_initialized || _initializing) return;
    _initializing = true;
    const bool fails = _settings.initFails || appKey.empty();
    _dispatcher.Post(this, _settings.initLatencyFrames, [this, fails] {
        _initializing = false;
        if (fails) {
            _onInitFailed(kInitFailedCode, "the app key was refused");
            return;
        }
        // Set before the handlers run, so a placement created inside one starts its own fill; the
        // loop below starts those created earlier.
        _initialized = true;
        for (auto& [id, p] : _placements) p.fill->Start();
        _onInitSucceeded();
    });
}

void OdeeoStandIn::SetExtendedUserId(const std::string& partner, const std::string& id) { _extendedUserIds[partner] = id; }

const std::string& OdeeoStandIn::extendedUserId(const std::string& partner) const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    auto it = _extendedUserIds.find(partner);
    return it == _extendedUserIds.end() ? none : it->second;
}

OdeeoStandIn::Placement* OdeeoStandIn::Find(const std::string& id) {
    auto it = _placements.find(id);
    return it == _placements.end() ? nullptr : &it->second;
}

bool OdeeoStandIn::PlacementExists(const std::string& placementId) const { return _placements.count(placementId) > 0; }

void OdeeoStandIn::RemoveAd(const std::string& placementId) {
    // Ended first, because EndAd still looks the placement up to release its fill. A pending show
    // is not cancelled here: BeginAd drops it if the id is still missing by then.
    if (placementId == _playingId) EndAd();
    _placements.erase(placementId);
}

void OdeeoStandIn::CreateAudioIconAd(const std::string& placementId) {
    // An existing placement keeps its callbacks, fill and icon layout.
    if (PlacementExists(placementId)) return;
    Placement& p = _placements[placementId];
    p.fill = std::make_unique<AudioAdFill>(_settings, _random);
    if (_initialized) p.fill->Start();
}

void OdeeoStandIn::SetIconSize(const std::string& placementId, int sizePixels) {
    if (Placement* p = Find(placementId)) p->icon.size = std::max(0, sizePixels);
}

void OdeeoStandIn::SetIconPosition(const std::string& placementId, OdeeoIconPosition position, int xOffset,
                                   int yOffset) {
    // The whole layout is rewritten, so the size is carried across. A visible icon is drawn from a
    // copy, so the change applies from the next show.
    if (Placement* p = Find(placementId)) p->icon = {p->icon.size, position, xOffset, yOffset};
}

// The pointer is good until RemoveAd erases the placement; adding other placements does not move
// it.
OdeeoAudioCallbacks* OdeeoStandIn::AudioCallbacks(const std::string& placementId) {
    Placement* p = Find(placementId);
    return p ? p->callbacks.get() : nullptr;
}

const OdeeoStandIn::IconLayout* OdeeoStandIn::Icon(const std::string& placementId) const {
    auto it = _placements.find(placementId);
    return it == _placements.end() ? nullptr : &it->second.icon;
}

bool OdeeoStandIn::IsAdAvailable(const std::string& placementId) const {
    auto it = _placements.find(placementId);
    return _initialized && it != _placements.end() && it->second.fill->available();
}

// A pending show counts as playing, which keeps a second ShowAd from slipping in during the answer
// latency.
bool OdeeoStandIn::IsAnyAudioAdPlaying() const { return _showPending || _player.active(); }

void OdeeoStandIn::FailShow(const std::string& id, OdeeoShowFailReason reason, const std::string& message) {
    // Captures copies, as the caller's strings may be gone when this runs. A placement removed in
    // between gets no report.
    _dispatcher.Post(this, _settings.answerLatencyFrames, [this, id, reason, message] {
        if (Placement* p = Find(id)) p->callbacks->onShowFailed(id, reason, message);
    });
}

void OdeeoStandIn::ShowAd(const std::string& placementId) {
    Placement* p = Find(placementId);
    // Tested before availability, so a busy player is reported as AlreadyPlaying even when this
    // placement has no ad.
    if (p && IsAnyAudioAdPlaying()) {
        FailShow(placementId, OdeeoShowFailReason::AlreadyPlaying, "an audio ad is already playing");
        return;
    }
    // An unknown placement has no callbacks to report to, so the call ends silently.
    if (!p || !_initialized || !p->fill->available()) {
        if (p) FailShow(placementId, OdeeoShowFailReason::NotAvailable, "no ad is available for " + placementId);
        return;
    }
    // Read before Take, while the fill still holds the ad; BeginAd needs the value for the payout.
    _playingEcpm = p->fill->ecpm();
    p->fill->Take();
    if (Hit(_random.Value(), _settings.showFailureRate)) {
        p->fill->Release();
        FailShow(placementId, OdeeoShowFailReason::PlaybackFailed, "the ad's audio could not be played");
        return;
    }
    _showPending = true;
    _dispatcher.Post(this, _settings.answerLatencyFrames, [this, placementId] {
        _showPending = false;
        BeginAd(placementId);
    });
}

void OdeeoStandIn::BeginAd(const std::string& id) {
    Placement* p = Find(id);
    if (!p) return;  // removed while the show was on its way
    _playingId = id;
    const double length = Length(_settings, _random);
    // A simulated tap falls halfway through: a 20-second ad is tapped at 10 seconds. -1 means no
    // tap.
    _clickAt = Hit(_random.Value(), _settings.clickRate) ? length * 0.5 : -1.0;
    _player.Start(length);
    // The app may have been paused while the show was pending, so the pause is applied to the new
    // playback too.
    if (_appPaused) _player.SetPaused(true);
    ShowIcon(p->icon);
    OdeeoAudioCallbacks& cb = *p->callbacks;  // callbacks may not remove the placement mid-raise
    cb.onAvailabilityChanged(false, OdeeoAdData{});
    cb.onShow();
    ++_impressions;
    // eCPM is per thousand impressions, so an eCPM of 5.0 pays 0.005. The real value is used even
    // when availability reports give 0 because `_reportsEcpm` is off.
    OdeeoImpressionData impression{id, OdeeoPlacementType::AudioIconAd, _playingEcpm / 1000.0, "US"};
    if (Placement* again = Find(id)) again->callbacks->onImpression(impression);
}

void OdeeoStandIn::EndAd() {
    _player.Stop();
    HideIcon();
    // Needs `_playingId`, so it comes before the clear. No callback announces the end;
    // IsAnyAudioAdPlaying turning false is the sign.
    if (Placement* p = Find(_playingId)) p->fill->Release();
    _playingId.clear();
    _clickAt = -1.0;
}

void OdeeoStandIn::OnApplicationPause(bool paused) {
    _appPaused = paused;
    _player.SetPaused(paused);
}

void OdeeoStandIn::Tick(double dt, bool online) {
    // Fills stand still while the app is paused. The player below is advanced regardless and was
    // told of the pause through SetPaused.
    if (!_appPaused) {
        for (auto& [id, p] : _placements) {
            // Going offline costs a ready ad at once, and listeners hear of it before the fill
            // advances.
            if (!online && p.fill->available()) {
                p.fill->Lose();
                p.callbacks->onAvailabilityChanged(false, OdeeoAdData{});
            }
            if (p.fill->Advance(dt, online) == AudioAdFill::Result::Filled)
                p.callbacks->onAvailabilityChanged(true, OdeeoAdData{_reportsEcpm ? p.fill->ecpm() : 0.0});
        }
    }
    if (_player.active()) {
        bool clicked = false;
        const bool ended = _player.Advance(dt, _clickAt, clicked);
        // The click is raised before EndAd, which clears the id used to find the placement.
        if (clicked)
            if (Placement* p = Find(_playingId)) p->callbacks->onClick();
        if (ended) EndAd();
    }
    // Repeated each frame so that the icon follows a change of screen size.
    if (_overlay) LayoutIcon();
}

// --- The icon ----------------------------------------------------------------------------------

void OdeeoStandIn::ShowIcon(const IconLayout& icon) {
    _shownIcon = icon;
    BuildIconOverlay();
    // Laid out before it is activated, so the icon does not appear at the previous ad's place.
    LayoutIcon();
    _overlay->SetActive(true);
}

void OdeeoStandIn::BuildIconOverlay() {
    // Built on the first show and then hidden and reused.
    if (_overlay) return;
    eng::SceneObject* root = _engine.scene().CreateObject("OdeeoAudioIconOverlay");
    _canvas = root->AddComponent<eng::Canvas>();
    _canvas->sortingOrder = kOverlaySortingOrder;
    _canvas->matchWidthOrHeight = 0.0f;
    root->AddComponent<eng::GraphicRaycaster>();
    eng::SceneObject* iconObj = _engine.scene().CreateObject("AudioIcon", root);
    _iconRect = iconObj->AddComponent<eng::RectTransform>();
    // A tap on the icon is the ad's click, as on a phone; it does not reach the game beneath.
    auto* button = iconObj->AddComponent<eng::Button>();
    // Independent of the simulated tap: a person's tap raises onClick again, as often as the icon
    // is tapped.
    _iconClick = button->onClick.Connect([this] {
        if (Placement* p = Find(_playingId)) p->callbacks->onClick();
    });
    // Disc, ring and speaker, each inset by its fraction of the icon's square.
    const struct { const char* name; const char* sprite; eng::Color color; float inset; } layers[] = {
        {"Disc", kIconDisc, eng::Color{0.42f, 0.25f, 0.85f, 1.0f}, 0.0f},
        {"Ring", kIconRing, eng::Color{1.0f, 1.0f, 1.0f, 0.85f}, 0.08f},
        {"Speaker", kIconGlyph, eng::Color{1.0f, 1.0f, 1.0f, 1.0f}, 0.22f},
    };
    for (auto& l : layers) {
        eng::SceneObject* o = _engine.scene().CreateObject(l.name, iconObj);
        auto* rt = o->AddComponent<eng::RectTransform>();
        rt->StretchToParent();
        // Anchors are fractions of the icon: an inset of 0.22 leaves the middle 56 percent, or 56
        // pixels of a 100-pixel icon.
        rt->anchorMin = eng::Vector2{l.inset, l.inset};
        rt->anchorMax = eng::Vector2{1.0f - l.inset, 1.0f - l.inset};
        auto* image = o->AddComponent<eng::UiImage>();
        image->SetSprite(eng::ResourcePath{l.sprite});
        image->color = l.color;
        image->raycastTarget = l.inset == 0.0f;  // the disc takes the taps
        image->preserveAspect = true;
    }
    _overlay = root;
}

void OdeeoStandIn::HideIcon() {
    if (_overlay) _overlay->SetActive(false);
}

bool OdeeoStandIn::iconVisible() const { return _overlay && _overlay->activeSelf(); }

void OdeeoStandIn::LayoutIcon() {
    if (!_canvas || !_iconRect) return;
    // One canvas unit is one screen pixel: the icon's size and offsets are pixels.
    eng::Vector2 screen = _canvas->ScreenSize();
    _canvas->referenceResolution = screen;
    float ax = 0.0f, ay = 1.0f;  // anchor of the position, y up
    switch (_shownIcon.position) {
        case OdeeoIconPosition::TopLeft: ax = 0.0f, ay = 1.0f; break;
        case OdeeoIconPosition::TopCenter: ax = 0.5f, ay = 1.0f; break;
        case OdeeoIconPosition::TopRight: ax = 1.0f, ay = 1.0f; break;
        case OdeeoIconPosition::CenterLeft: ax = 0.0f, ay = 0.5f; break;
        case OdeeoIconPosition::Centered: ax = 0.5f, ay = 0.5f; break;
        case OdeeoIconPosition::CenterRight: ax = 1.0f, ay = 0.5f; break;
        case OdeeoIconPosition::BottomLeft: ax = 0.0f, ay = 0.0f; break;
        case OdeeoIconPosition::BottomCenter: ax = 0.5f, ay = 0.0f; break;
        case OdeeoIconPosition::BottomRight: ax = 1.0f, ay = 0.0f; break;
    }
    // Offsets point inwards from the anchored edge.
    const float dx = ax == 1.0f ? -static_cast<float>(_shownIcon.x) : static_cast<float>(_shownIcon.x);
    const float dy = ay == 0.0f ? static_cast<float>(_shownIcon.y) : -static_cast<float>(_shownIcon.y);
    // With the pivot equal to the anchor, the icon's own corner or edge meets the screen's.
    // TopRight with offsets 20 and 10 gives (-20, -10): 20 pixels in from the right, 10 down from
    // the top.
    _iconRect->anchorMin = _iconRect->anchorMax = _iconRect->pivot = eng::Vector2{ax, ay};
    _iconRect->anchoredPosition = eng::Vector2{dx, dy};
    _iconRect->sizeDelta = eng::Vector2{static_cast<float>(_shownIcon.size), static_cast<float>(_shownIcon.size)};
}

OdeeoStandIn::PixelRect OdeeoStandIn::iconRect() const {
    if (!_iconRect || !_canvas) return {};
    eng::Vector2 screen = _canvas->referenceResolution;
    eng::Vector2 size = _iconRect->sizeDelta;
    // Undoes the anchoring, then flips y to count from the top. For that TopRight icon at size 100
    // on a 1000 by 800 screen: left = 1000 - 20 - 100 = 880, bottom = 800 - 10 - 100 = 690, y =
    // 800 - 690 - 100 = 10.
    float left = _iconRect->anchorMin.x * screen.x + _iconRect->anchoredPosition.x - _iconRect->pivot.x * size.x;
    float bottom = _iconRect->anchorMin.y * screen.y + _iconRect->anchoredPosition.y - _iconRect->pivot.y * size.y;
    return {left, screen.y - bottom - size.y, size.x, size.y};
}

}  // namespace sdk
