// sdk::MediationStandIn: the ad-mediation SDK as this desktop build has it: a simulated ad network
// driven by the "mediation" settings and the run's seed. Loads answer after their latency with an ad
// (fill rate) or "No fill"; without a network connection nothing fills. A shown full-screen ad is a
// real panel over the game ("Test ad", network and unit, a countdown, then a close button that a
// click closes); the banner is drawn at the bottom centre; the mediation debugger is an overlay
// listing each unit's state, fills and last error. Callbacks arrive through the dispatcher a few
// frames after the event. Tick() is called once per frame with the unscaled frame time.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/math/Color.h"
#include "sdk/MediationSdk.h"
#include "sdk/SdkConfig.h"
#include "sdk/SdkDispatcher.h"

namespace eng {
class Button;
class Engine;
class SceneObject;
class Text;
}  // namespace eng

namespace sdk {

class MediationStandIn final : public MediationSdk {
public:
    // Names of the overlay objects (root objects of the scene), for tests and autoplay.
    static constexpr const char* kAdOverlayName = "SdkTestAd";
    static constexpr const char* kAdCloseButtonPath = "SdkTestAd/Card/CloseButton";
    static constexpr const char* kBannerOverlayName = "SdkTestBanner";
    static constexpr const char* kDebuggerOverlayName = "SdkMediationDebugger";

    enum class Kind { Interstitial, Rewarded, Banner };
    enum class State { Idle, Loading, Ready, Showing };
    struct Unit {
        std::string id;
        Kind kind = Kind::Interstitial;
        State state = State::Idle;
        double timer = 0.0;  // loading: seconds until the answer; banner: until the next refresh
        int loads = 0;
        int fills = 0;
        int shows = 0;
        std::string lastError;
        std::vector<std::pair<std::string, std::string>> localExtras;  // for the next load
        std::vector<std::pair<std::string, std::string>> lastLoadExtras;
        AdInfo ad;  // the loaded ad
        bool bannerShown = false;
    };

    // The overlays go into `engine`'s scene; `dispatcher` must outlive the stand-in.
    // `networkReachable` tells whether the device is online (empty: always).
    MediationStandIn(eng::Engine& engine, MediationSettings settings, SdkDispatcher& dispatcher, uint32_t seed,
                     std::function<bool()> networkReachable = {});
    ~MediationStandIn() override;

    void Tick(double unscaledDeltaTime);

    void InitializeSdk() override;
    bool IsInitialized() const override { return _initialized; }
    SdkConfiguration GetSdkConfiguration() const override;
    bool HasUserConsent() const override { return _hasUserConsent; }
    void SetHasUserConsent(bool consent) override { _hasUserConsent = consent; }
    void LoadInterstitial(const std::string& unit) override { Load(unit, Kind::Interstitial); }
    void LoadRewarded(const std::string& unit) override { Load(unit, Kind::Rewarded); }
    bool IsInterstitialReady(const std::string& unit) const override { return IsReady(unit, Kind::Interstitial); }
    bool IsRewardedReady(const std::string& unit) const override { return IsReady(unit, Kind::Rewarded); }
    void ShowInterstitial(const std::string& unit) override { Show(unit, Kind::Interstitial); }
    void ShowRewarded(const std::string& unit) override { Show(unit, Kind::Rewarded); }
    void SetInterstitialLocalExtraParameter(const std::string& unit, const std::string& key,
                                            const std::string& value) override;
    void SetRewardedLocalExtraParameter(const std::string& unit, const std::string& key,
                                        const std::string& value) override;
    void SetBannerLocalExtraParameter(const std::string& unit, const std::string& key,
                                      const std::string& value) override;
    void CreateBanner(const std::string& unit, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& unit, float r, float g, float b, float a) override;
    void ShowBanner(const std::string& unit) override;
    void HideBanner(const std::string& unit) override;
    void ShowMediationDebugger() override;

    // What a click on the shown ad's close button does (it appears after the countdown).
    void CloseAd();
    bool AdOnScreen() const { return _showing >= 0; }
    bool CloseButtonShown() const;
    bool DebuggerShown() const;
    void CloseDebugger();
    const Unit* FindUnit(const std::string& id) const;
    const std::vector<Unit>& units() const { return _units; }
    MediationSettings& settings() { return _settings; }
    eng::Color bannerBackground() const { return _bannerBackground; }

private:
    Unit& UnitFor(const std::string& id, Kind kind);
    const MediationUnitSettings& SettingsOf(Kind kind) const;
    void Load(const std::string& id, Kind kind);
    bool IsReady(const std::string& id, Kind kind) const;
    void Show(const std::string& id, Kind kind);
    void Answer(size_t index);
    void BannerLoad(size_t index);
    FullScreenCallbacks& CallbacksOf(Kind kind) { return kind == Kind::Rewarded ? rewarded : interstitial; }
    double DrawRevenue(const MediationUnitSettings& s);
    void Post(std::function<void()> fn);
    void BuildAdPanel();
    void BuildBanner();
    void BuildDebugger();
    void RefreshDebugger();
    void SetCountdown(int seconds);

    eng::Engine& _engine;
    MediationSettings _settings;
    SdkDispatcher& _dispatcher;
    eng::Random _random;
    std::function<bool()> _networkReachable;
    bool _initializeCalled = false;
    bool _initialized = false;
    bool _hasUserConsent;
    std::vector<Unit> _units;
    eng::Color _bannerBackground{1, 1, 1, 1};

    // The full-screen ad on screen.
    int _showing = -1;  // index into _units
    bool _neverCloses = false;
    double _shownFor = 0.0;
    int _countdownShown = -1;
    eng::Ref<eng::SceneObject> _adPanel;
    eng::Ref<eng::Text> _adTitle;
    eng::Ref<eng::Text> _adDetail;
    eng::Ref<eng::Text> _adCountdown;
    eng::Ref<eng::SceneObject> _adCloseButton;
    eng::Connection _closeClick;

    eng::Ref<eng::SceneObject> _banner;
    eng::Ref<eng::Text> _bannerText;
    eng::Ref<eng::SceneObject> _debugger;
    eng::Ref<eng::Text> _debuggerText;
    eng::Connection _debuggerClose;
    double _debuggerRefresh = 0.0;
};

}  // namespace sdk
