/*
 * Runs a simulated ad network as a small state machine per ad unit: Load starts a timer, Tick runs
 * it down and calls Answer, Answer draws a fill or a failure, and Show and CloseAd lead the unit
 * back to idle. State changes at once, while the ad signals go out through Post, so a subscriber
 * must not assume the unit is still as it was at the event. Units live in one vector and _showing
 * is the index of the single full-screen ad. Random draws share one seeded generator, so their
 * order shapes a run. Overlays are built on first use and then reused.
 */
#include "sdk/MediationStandIn.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "sdk/BannerStrip.h"
#include "sdk/Chance.h"
#include "sdk/SdkOverlay.h"

namespace sdk {

namespace {
constexpr int kNoFill = 204;
constexpr int kNoNetwork = -1009;
constexpr int kNotReady = -24;
constexpr int kDisplayFailed = -23;

const char* FormatOf(MediationStandIn::Kind k) {
    switch (k) {
        case MediationStandIn::Kind::Interstitial: return "INTER";
        case MediationStandIn::Kind::Rewarded: return "REWARDED";
        case MediationStandIn::Kind::Banner: return "BANNER";
    }
    return "";
}

const char* StateName(MediationStandIn::State s) {
    switch (s) {
        case MediationStandIn::State::Idle: return "idle";
        case MediationStandIn::State::Loading: return "loading";
        case MediationStandIn::State::Ready: return "ready";
        case MediationStandIn::State::Showing: return "showing";
    }
    return "";
}

const eng::Color kInk{0.18f, 0.20f, 0.25f, 1.0f};
const eng::Color kAccent{0.37f, 0.51f, 0.67f, 1.0f};
const eng::Color kClose{0.75f, 0.38f, 0.42f, 1.0f};
}  // namespace

const char* ConsentFlowUserGeographyName(ConsentFlowUserGeography g) {
    switch (g) {
        case ConsentFlowUserGeography::Unknown: return "Unknown";
        case ConsentFlowUserGeography::Gdpr: return "Gdpr";
        case ConsentFlowUserGeography::Other: return "Other";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

MediationStandIn::MediationStandIn(eng::Engine& engine, MediationSettings settings, SdkDispatcher& dispatcher,
                                   uint32_t seed, std::function<bool()> networkReachable)
    : _engine(engine),
      _settings(std::move(settings)),
      _dispatcher(dispatcher),
      _random(seed),
      _networkReachable(std::move(networkReachable)),
      _hasUserConsent(_settings.hasUserConsent) {
    // Units are not removed, so an index stays good for the whole run. References and pointers to
    // units do not: adding a ninth unit outgrows this capacity and moves them all.
    _units.reserve(8);
}

// Posted functions capture this, so they are forgotten first. The overlays belong to the engine's
// scene and would outlive this object, with buttons still bound to it, so they are destroyed here;
// the engine must therefore still be alive.
MediationStandIn::~MediationStandIn() {
    _dispatcher.Forget(this);
    for (auto* o : {_adPanel.get(), _banner.get(), _debugger.get()})
        if (o) _engine.scene().Destroy(o);
}

void MediationStandIn::Post(std::function<void()> fn) {
    _dispatcher.Post(this, _settings.callbackLatencyFrames, std::move(fn));
}

void MediationStandIn::InitializeSdk() {
    if (_initializeCalled) return;
    _initializeCalled = true;
    _dispatcher.Post(this, _settings.initDelayFrames, [this] {
        // Set before the signal, so a subscriber can call Load or CreateBanner straight from its
        // handler; both ignore calls until this is true.
        _initialized = true;
        onSdkInitialized(GetSdkConfiguration());
    });
}

SdkConfiguration MediationStandIn::GetSdkConfiguration() const {
    return {_settings.countryCode, _settings.consentGeography};
}

// A unit is identified by id and kind together, so one id used for two kinds gives two units. An
// unknown pair is added as an idle unit. The reference holds only until the next unit is added.
MediationStandIn::Unit& MediationStandIn::UnitFor(const std::string& id, Kind kind) {
    for (Unit& u : _units)
        if (u.id == id && u.kind == kind) return u;
    Unit u;
    u.id = id;
    u.kind = kind;
    _units.push_back(std::move(u));
    return _units.back();
}

// Compares the id alone: if several kinds share it, the unit that was added first is returned.
const MediationStandIn::Unit* MediationStandIn::FindUnit(const std::string& id) const {
    for (const Unit& u : _units)
        if (u.id == id) return &u;
    return nullptr;
}

const MediationUnitSettings& MediationStandIn::SettingsOf(Kind kind) const {
    return kind == Kind::Rewarded ? _settings.rewarded : kind == Kind::Banner ? _settings.banner : _settings.interstitial;
}

// A call before initialisation, with an empty id, or while the unit is loading, ready or showing
// is dropped without a callback. Extra parameters set before a dropped call stay queued for the
// next load that starts.
void MediationStandIn::Load(const std::string& id, Kind kind) {
    if (!_initialized || id.empty()) return;
    Unit& u = UnitFor(id, kind);
    if (u.state != State::Idle) return;  // one load at a time; a loaded ad stays until shown
    u.state = State::Loading;
    u.timer = SettingsOf(kind).loadSeconds;
    u.loads++;
    u.lastLoadExtras = std::move(u.localExtras);
    // A moved-from vector has unspecified contents, so it is emptied explicitly; otherwise old
    // parameters could leak into the following load.
    u.localExtras.clear();
}

// Searches without UnitFor, so asking about an unknown unit does not create one.
bool MediationStandIn::IsReady(const std::string& id, Kind kind) const {
    for (const Unit& u : _units)
        if (u.id == id && u.kind == kind) return u.state == State::Ready;
    return false;
}

// With a median of 10 and a draw of u2 = 0.25 the cosine is 0, so the factor is exp(0) = 1 and the
// impression earns 10 / 1000 = 0.01. With u1 = 0.5, u2 = 0 and a spread of 0.5, normal is about
// 1.18, the factor about 1.8 and the revenue about 0.018.
double MediationStandIn::DrawRevenue(const MediationUnitSettings& s) {
    // Log-normal eCPM around its median (Box-Muller on the seeded engine generator).
    double u1 = std::max(1e-9, static_cast<double>(_random.Value()));
    double u2 = static_cast<double>(_random.Value());
    double normal = std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * 3.14159265358979323846 * u2);
    // eCPM is the price of a thousand impressions, hence the division for a single one.
    return s.ecpmMedian * std::exp(s.ecpmSpread * normal) / 1000.0;
}

// Ends a load whose timer has run out. A fill makes the unit ready and fixes its revenue now, not
// at display; a failure records lastError.
void MediationStandIn::Answer(size_t index) {
    Unit& u = _units[index];
    const MediationUnitSettings& s = SettingsOf(u.kind);
    bool online = !_networkReachable || _networkReachable();
    // Offline, the test stops before the random draw, so losing the network also shifts which
    // numbers later loads receive.
    if (online && Hit(_random.Value(), s.fillRate)) {
        u.state = State::Ready;
        u.fills++;
        u.lastError.clear();
        u.ad = AdInfo{u.id, FormatOf(u.kind), s.networkName, "", DrawRevenue(s)};
        // Banners must branch off here: CallbacksOf maps every kind but Rewarded to the
        // interstitial signals. A banner earns its revenue on each filled load, and one post
        // carries both signals so that loaded comes before paid.
        if (u.kind == Kind::Banner) {
            u.timer = _settings.bannerRefreshSeconds;
            AdInfo ad = u.ad;
            std::string id = u.id;
            Post([this, id, ad] {
                banner.onAdLoaded(id, ad);
                banner.onAdRevenuePaid(id, ad);
            });
            if (_bannerText) {
                char buf[160];
                std::snprintf(buf, sizeof buf, "Test banner  \xC2\xB7  %s", s.networkName.c_str());
                _bannerText->text = buf;
            }
            return;
        }
        Post([this, id = u.id, ad = u.ad, kind = u.kind] { CallbacksOf(kind).onAdLoaded(id, ad); });
        return;
    }
    ErrorInfo error = online ? ErrorInfo{kNoFill, "No fill"} : ErrorInfo{kNoNetwork, "No network connection"};
    u.lastError = error.message;
    if (u.kind == Kind::Banner) {
        u.state = State::Ready;  // a banner tries again at its next refresh
        u.timer = _settings.bannerRefreshSeconds;
        // BannerCallbacks has no failure signal, so the failure shows only in lastError.
        return;
    }
    // Idle again before the callback goes out, so a subscriber may retry with a new Load from its
    // handler.
    u.state = State::Idle;
    Post([this, id = u.id, error, kind = u.kind] { CallbacksOf(kind).onAdLoadFailed(id, error); });
}

// Advances load timers, the refresh of shown banners, the ad's countdown and the debugger text. A
// banner that is loading finishes even while hidden, but its refresh timer runs only while it is
// shown, so hiding it pauses the wait.
void MediationStandIn::Tick(double dt) {
    for (size_t i = 0; i < _units.size(); ++i) {
        Unit& u = _units[i];
        if (u.state == State::Loading) {
            u.timer -= dt;
            if (u.timer <= 0.0) Answer(i);
        } else if (u.kind == Kind::Banner && u.bannerShown && u.state == State::Ready) {
            u.timer -= dt;
            if (u.timer <= 0.0) BannerLoad(i);
        }
    }
    if (_showing >= 0) {
        _shownFor += dt;
        // Rounded up, so the number reaches 0 only when the time is really over: with 5 seconds to
        // wait and 1.2 passed, 3.8 are left and the text says 4.
        double left = SettingsOf(_units[static_cast<size_t>(_showing)].kind).closeAfterSeconds - _shownFor;
        SetCountdown(left > 0.0 ? static_cast<int>(std::ceil(left)) : 0);
    }
    if (DebuggerShown()) {
        _debuggerRefresh -= dt;
        if (_debuggerRefresh <= 0.0) RefreshDebugger();
    }
}

// Puts a ready ad on screen or posts onAdDisplayFailed. Only one full-screen ad can show at a
// time, whatever its kind; a ready unit refused for that reason stays ready and can be shown
// later.
void MediationStandIn::Show(const std::string& id, Kind kind) {
    const MediationUnitSettings& s = SettingsOf(kind);
    Unit* found = nullptr;
    size_t index = 0;
    // The index is kept beside the pointer because _showing stores an index. UnitFor is not used,
    // since it would add a unit for an unknown id.
    for (size_t i = 0; i < _units.size(); ++i)
        if (_units[i].id == id && _units[i].kind == kind) found = &_units[index = i];
    AdInfo info{id, FormatOf(kind), s.networkName, "", 0.0};
    if (!found || found->state != State::Ready || _showing >= 0) {
        ErrorInfo error{kNotReady, _showing >= 0 ? "Another ad is showing" : "Ad not ready"};
        Post([this, id, error, info, kind] { CallbacksOf(kind).onAdDisplayFailed(id, error, info); });
        return;
    }
    Unit& u = *found;
    if (Hit(_random.Value(), s.displayFailureRate)) {
        // A failed display uses up the ad: the unit needs a new load before it can be shown again.
        u.state = State::Idle;
        u.lastError = "Display failed";
        ErrorInfo error{kDisplayFailed, u.lastError};
        Post([this, id, error, ad = u.ad, kind] { CallbacksOf(kind).onAdDisplayFailed(id, error, ad); });
        return;
    }
    u.state = State::Showing;
    u.shows++;
    _showing = static_cast<int>(index);
    // With a chance of 0 no number is drawn, so the random sequence is the same as without this
    // feature.
    _neverCloses = s.neverCloseChance > 0.0 && Hit(_random.Value(), s.neverCloseChance);
    _shownFor = 0.0;
    // No real countdown value is -1, so the SetCountdown call below cannot return early. Without
    // the reset, an ad with no waiting time following one that had reached 0 would keep its close
    // button hidden.
    _countdownShown = -1;
    BuildAdPanel();
    if (_adTitle) _adTitle->text = kind == Kind::Rewarded ? "Test ad (rewarded)" : "Test ad";
    if (_adDetail) _adDetail->text = s.networkName + "\n" + FormatOf(kind) + "  " + id;
    // Must come before SetCountdown, which turns the button on at once when the wait is 0 seconds.
    if (_adCloseButton) _adCloseButton->SetActive(false);
    if (_adPanel) _adPanel->SetActive(true);
    SetCountdown(static_cast<int>(std::ceil(s.closeAfterSeconds)));
    // Revenue is reported on display, after the displayed signal and in the same post. The ad is
    // copied because the unit may have changed by the time this runs.
    Post([this, id, ad = u.ad, kind] {
        CallbacksOf(kind).onAdDisplayed(id, ad);
        CallbacksOf(kind).onAdRevenuePaid(id, ad);
    });
}

void MediationStandIn::SetCountdown(int seconds) {
    if (seconds == _countdownShown) return;  // the text changes once a second, not every frame
    _countdownShown = seconds;
    if (_adCountdown) {
        char buf[48];
        if (seconds > 0) std::snprintf(buf, sizeof buf, "Close in %d", seconds);
        else buf[0] = 0;
        _adCountdown->text = buf;
    }
    // Being past the early return, this runs once per ad, on the step to 0.
    if (seconds <= 0 && _adCloseButton) _adCloseButton->SetActive(true);
}

bool MediationStandIn::CloseButtonShown() const { return _adCloseButton && _adCloseButton->activeInHierarchy(); }

// Does nothing when no ad is showing, so a repeated close cannot grant a second reward. The
// countdown is not checked here; only the hidden button holds a player back.
void MediationStandIn::CloseAd() {
    if (_showing < 0) return;
    Unit& u = _units[static_cast<size_t>(_showing)];
    // Freed before the fault case below, so even an ad that never reports its closing lets the
    // next one be loaded and shown.
    _showing = -1;
    u.state = State::Idle;
    if (_adPanel) _adPanel->SetActive(false);
    if (_neverCloses) {
        // The simulated fault: the ad leaves the screen but its hidden callback never comes.
        eng::Log::Warning("[MediationStandIn] the ad of " + u.id + " closed without reporting it");
        return;
    }
    Kind kind = u.kind;
    std::string id = u.id;
    AdInfo ad = u.ad;
    Post([this, id, ad, kind] {
        // The reward goes out before hidden, so a subscriber already knows of it when the ad ends.
        // Each rewarded ad that reports its closing grants it.
        if (kind == Kind::Rewarded) onRewardedAdReceivedReward(id, Reward{"coins", 1}, ad);
        CallbacksOf(kind).onAdHidden(id, ad);
    });
}

// The object names matter: kAdCloseButtonPath finds the button through "Card" and "CloseButton",
// so renaming either breaks that path.
void MediationStandIn::BuildAdPanel() {
    if (_adPanel) return;
    eng::SceneObject* root = SdkOverlay::CreateCanvas(_engine.scene(), kAdOverlayName);
    // The backdrop catches every pointer: the game beneath gets none while the ad shows.
    eng::SceneObject* back = SdkOverlay::CreateRect(root, "Backdrop", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    SdkOverlay::AddImage(back, {0.07f, 0.08f, 0.11f, 0.94f}, true);
    eng::SceneObject* card = SdkOverlay::CreateRect(root, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                                    {900, 1400});
    SdkOverlay::AddImage(card, eng::Color::white(), true);
    eng::SceneObject* band = SdkOverlay::CreateRect(card, "Band", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 420});
    SdkOverlay::AddImage(band, kAccent, false);
    _adTitle = SdkOverlay::AddText(band, "Title", "Test ad", 110, eng::Color::white());
    eng::SceneObject* detail = SdkOverlay::CreateRect(card, "Detail", {0, 0.35f}, {1, 0.7f}, {0.5f, 0.5f}, {0, 0},
                                                      {-100, 0});
    _adDetail = SdkOverlay::AddText(detail, "Text", "", 52, kInk);
    eng::SceneObject* count = SdkOverlay::CreateRect(card, "Countdown", {0, 0}, {1, 0.3f}, {0.5f, 0.5f}, {0, 0},
                                                     {0, 0});
    _adCountdown = SdkOverlay::AddText(count, "Text", "", 64, {0.45f, 0.48f, 0.55f, 1.0f});
    eng::Button* close = SdkOverlay::AddButton(card, "CloseButton", "Close", {0.5f, 0.0f}, {0, 200}, {420, 130}, kClose);
    if (close) {
        // The button's object is kept because Show hides it and SetCountdown reveals it.
        _adCloseButton = close->sceneObject();
        _closeClick = close->onClick.Connect([this] { CloseAd(); });
    }
    _adPanel = root;
}

void MediationStandIn::SetInterstitialLocalExtraParameter(const std::string& unit, const std::string& key,
                                                          const std::string& value) {
    // UnitFor creates the unit if needed, so parameters can be set before the first load and even
    // before initialisation. Repeated keys are appended, not replaced.
    UnitFor(unit, Kind::Interstitial).localExtras.emplace_back(key, value);
}

void MediationStandIn::SetRewardedLocalExtraParameter(const std::string& unit, const std::string& key,
                                                      const std::string& value) {
    UnitFor(unit, Kind::Rewarded).localExtras.emplace_back(key, value);
}

void MediationStandIn::SetBannerLocalExtraParameter(const std::string& unit, const std::string& key,
                                                    const std::string& value) {
    UnitFor(unit, Kind::Banner).localExtras.emplace_back(key, value);
}

// Starts the first load; the strip stays hidden until ShowBanner. There is no state check, so a
// second call restarts the load. The extras are taken here and not in BannerLoad, so
// lastLoadExtras keeps them through later refreshes.
void MediationStandIn::CreateBanner(const std::string& unit, BannerPosition) {
    if (!_initialized || unit.empty()) return;
    Unit& u = UnitFor(unit, Kind::Banner);
    u.lastLoadExtras = std::move(u.localExtras);
    u.localExtras.clear();
    BuildBanner();
    // Turns the reference into an index by its distance from the start of the vector: the third
    // unit gives 2. This holds because BuildBanner adds no units.
    BannerLoad(static_cast<size_t>(&u - _units.data()));
}

void MediationStandIn::BannerLoad(size_t index) {
    Unit& u = _units[index];
    u.state = State::Loading;
    u.timer = _settings.banner.loadSeconds;
    u.loads++;
}

// Sorted one step below the full-screen ad, which therefore covers the strip. All banner units
// share this one strip.
void MediationStandIn::BuildBanner() {
    if (_banner) return;
    eng::SceneObject* root =
        SdkOverlay::CreateCanvas(_engine.scene(), kBannerOverlayName, SdkOverlay::kSortingOrder - 1);
    // The background spans the width at the bottom; the 320 x 50 creative sits in its centre. Neither
    // takes pointers, so play near the bottom edge goes on.
    eng::SceneObject* back = SdkOverlay::CreateRect(root, "Background", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0},
                                                  {0, BannerStrip::kHeight});
    auto* image = SdkOverlay::AddImage(back, _bannerBackground, false);
    (void)image;
    eng::SceneObject* creative = SdkOverlay::CreateRect(back, "Creative", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                                        {0, 0}, {940, 124});
    SdkOverlay::AddImage(creative, {0.86f, 0.90f, 0.95f, 1.0f}, false);
    _bannerText = SdkOverlay::AddText(creative, "Text", "Test banner", 40, kInk);
    root->SetActive(false);
    _banner = root;
}

void MediationStandIn::SetBannerBackgroundColor(const std::string&, float r, float g, float b, float a) {
    // Kept even when no strip exists yet, as BuildBanner reads it. The colour belongs to the
    // shared strip, so the unit is ignored.
    _bannerBackground = {r, g, b, a};
    if (_banner)
        if (eng::SceneObject* back = _banner->Find("Background"))
            if (auto* image = back->GetComponent<eng::UiImage>()) image->color = _bannerBackground;
}

// The flag lets Tick refresh the named unit, while the strip itself is common to all. Before
// CreateBanner there is no strip to activate, and BuildBanner later makes it hidden, so the call
// has to follow CreateBanner.
void MediationStandIn::ShowBanner(const std::string& unit) {
    for (Unit& u : _units)
        if (u.id == unit && u.kind == Kind::Banner) u.bannerShown = true;
    if (_banner) _banner->SetActive(true);
}

void MediationStandIn::HideBanner(const std::string& unit) {
    for (Unit& u : _units)
        if (u.id == unit && u.kind == Kind::Banner) u.bannerShown = false;
    if (_banner) _banner->SetActive(false);
}

void MediationStandIn::ShowMediationDebugger() {
    eng::Log::Info("[Mediation] the mediation debugger shows");
    BuildDebugger();
    _debugger->SetActive(true);
    RefreshDebugger();
}

// Sorted one step above the full-screen ad, so the debugger can be read and closed while an ad is
// showing.
void MediationStandIn::BuildDebugger() {
    if (_debugger) return;
    eng::SceneObject* root =
        SdkOverlay::CreateCanvas(_engine.scene(), kDebuggerOverlayName, SdkOverlay::kSortingOrder + 1);
    eng::SceneObject* back = SdkOverlay::CreateRect(root, "Backdrop", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    SdkOverlay::AddImage(back, {0.07f, 0.08f, 0.11f, 0.85f}, true);
    eng::SceneObject* card = SdkOverlay::CreateRect(root, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                                    {0, 0}, {960, 1300});
    SdkOverlay::AddImage(card, eng::Color::white(), true);
    eng::SceneObject* band = SdkOverlay::CreateRect(card, "Band", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 160});
    SdkOverlay::AddImage(band, kInk, false);
    SdkOverlay::AddText(band, "Title", "Mediation debugger", 64, eng::Color::white());
    eng::SceneObject* body = SdkOverlay::CreateRect(card, "Body", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -20},
                                                    {-80, -420});
    _debuggerText = SdkOverlay::AddText(body, "Text", "", 40, kInk, eng::TextAnchor::UpperLeft);
    eng::Button* close = SdkOverlay::AddButton(card, "CloseButton", "Close", {0.5f, 0.0f}, {0, 110}, {380, 120},
                                               kClose);
    if (close) _debuggerClose = close->onClick.Connect([this] { CloseDebugger(); });
    _debugger = root;
}

// Rebuilds the whole text from the current state. The timer is reset first, so Tick calls this
// about once a second while the overlay is shown.
void MediationStandIn::RefreshDebugger() {
    _debuggerRefresh = 1.0;
    if (!_debuggerText) return;
    std::string text = "SDK: ";
    text += _initialized ? "initialised" : "not initialised";
    text += "\nCountry: " + _settings.countryCode + "   Consent: " + (_hasUserConsent ? "given" : "not given");
    text += "\nNetwork: ";
    text += (!_networkReachable || _networkReachable()) ? "online" : "offline";
    text += "\n";
    if (_units.empty()) text += "\nNo ad unit has been used yet.";
    for (const Unit& u : _units) {
        char buf[256];
        // snprintf cuts an entry at 255 characters, so a very long id shortens the listing instead
        // of overrunning the buffer.
        std::snprintf(buf, sizeof buf, "\n%s  %s\n    %s, loads %d, fills %d, shows %d\n    last error: %s",
                      FormatOf(u.kind), u.id.c_str(), StateName(u.state), u.loads, u.fills, u.shows,
                      u.lastError.empty() ? "none" : u.lastError.c_str());
        text += buf;
    }
    _debuggerText->text = text;
}

bool MediationStandIn::DebuggerShown() const { return _debugger && _debugger->activeInHierarchy(); }

// Only hides the overlay; the next ShowMediationDebugger reuses it and refreshes its text at once.
void MediationStandIn::CloseDebugger() {
    if (_debugger) _debugger->SetActive(false);
}

}  // namespace sdk
