/*
 * Runs the ad side as one start routine, a per-frame step and show routines. CoStart waits for the
 * mediation SDK, then creates the ad keys, routes the units and reads country and consent; adKeys
 * doubles as the started flag, so ManualUpdate does nothing before that. Both show routines go
 * through CoShow, and the two slots share one _screen, so a second show is refused while an ad is
 * open. CoWaitAd holds the show routine until _screen.playing falls, which the emergency button
 * can also bring about.
 */
#include "ads/AdService.h"
#include "audioads/AudioAdService.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "ads/keys/AdKeys.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "sdk/MediationSdk.h"
#include "service/FirebaseWrapper.h"

ENG_COMPONENT(Zelto::HyperCasual::AdService, "AdService") {
    using S = Zelto::HyperCasual::AdService;
    r.Field("emergencyNextButtonWaitTime", &S::emergencyNextButtonWaitTime)
        .Field("checkLoadStateInterval", &S::checkLoadStateInterval)
        .Field("emergencyNextButton", &S::emergencyNextButton);
}

namespace Zelto::HyperCasual {

namespace {
const char* Bool(bool b) { return b ? "True" : "False"; }
}  // namespace

AdService::AdService() = default;
// Defined here, where AdKeys is a complete type; the header only declares it, and destroying the
// unique_ptr needs the full class.
AdService::~AdService() = default;

void AdService::UseSdks(const Zelto::AdSdks& sdks) {
    _sdks = sdks;
    // A flag rather than a null test, so a handed set whose members are all null still counts and
    // PrepareStart does not replace it with the engine's.
    _sdksHanded = true;
}

// Unscaled time keeps the ad timers running while the game's time scale is zero. Without an engine
// the step is 0, so the timers stand still.
float AdService::DeltaTime() const { return hasEngine() ? engine().time.unscaledDeltaTime() : 0.0f; }

void AdService::SetEmergencyButtonShown(bool shown) {
    // CoWaitAd calls this on every pass once its wait is over, so an unchanged state is left
    // alone.
    if (emergencyNextButton && emergencyNextButton->sceneObject()->activeSelf() != shown)
        emergencyNextButton->sceneObject()->SetActive(shown);
}

eng::Routine AdService::CoStart(SystemService* hub, Zelto::FirebaseWrapper* analytics) {
    PrepareStart(hub, analytics);
    // No limit: without an initialised SDK the service stays inert (as with no SDK key).
    while (!MediationReady()) co_yield nullptr;
    SetUpUnits();
    ConnectAudioAds();
    // The mediation pointer cannot be null here: MediationReady tested it before the wait ended.
    const sdk::SdkConfiguration config = _sdks.mediation->GetSdkConfiguration();
    ReadCountry(config);
    ReadConsent(config);
}

void AdService::PrepareStart(SystemService* hub, Zelto::FirebaseWrapper* analytics) {
    if (!_sdksHanded) UseSdks(Zelto::AdSdks::Of(engine()));
    systemService = hub;
    // Rewarded ads load on request only, so their timer starts idle; the interstitial's is queued
    // in SetUpUnits.
    rewarded.loadTimer = kIdle;
    if (emergencyNextButton)
        _emergencyClick = emergencyNextButton->onClick.Connect([this] { OnClickEmergencyNextButton(); });
    SetEmergencyButtonShown(false);
    firebase = analytics;
    // The first load-state poll comes one full interval after the start.
    loadStateCheckTimer = checkLoadStateInterval;
}

bool AdService::MediationReady() const { return _sdks.mediation && _sdks.mediation->IsInitialized(); }

void AdService::SetUpUnits() {
    adKeys = Zelto::AdKeys::Instantiate(engine());
    // Must come before the first Route, which does nothing while the router has no SDK. It also
    // drops the routes of an earlier setup.
    _router.Reset(_sdks.mediation);
    // An empty unit id leaves its format unrouted; the same holds for the two full-screen formats
    // below.
    _bannerUnit = adKeys->MaxBannerAdUnitId();
    if (!_bannerUnit.empty())
        _router.Route(AdFormat::Banner, _bannerUnit, {.revenuePaid = [this](const sdk::AdInfo& ad) {
                          FullScreenAdSlot::SendRevenueEvents(firebase, "banner", ad);
                      }});
    // Shared by both slots: each block overwrites only the unit and the bid slot before attaching.
    FullScreenAdSlot::Setup setup{_sdks.mediation, _sdks.headerBidding, engine().GetSystem<eng::Platform>(), firebase};
    if (std::string unit = adKeys->MaxInterstitialAdUnitId(); !unit.empty()) {
        setup.unit = unit;
        setup.bidSlot = adKeys->AmazonVideoInterSlotId();
        interstitial.Attach(setup, _router, [this] { OnInterstitialEnd(); });
        // Queues the first interstitial without a request; the countdown in ManualUpdate takes it
        // from here.
        interstitial.loadTimer = kQueueNow;
    }
    if (std::string unit = adKeys->MaxRewardedAdUnitId(); !unit.empty()) {
        setup.unit = unit;
        setup.bidSlot = adKeys->AmazonRewardedSlotId();
        rewarded.Attach(setup, _router, [this] { OnRewardedEnd(); });
    }
}

void AdService::ConnectAudioAds() {
    if (!audioAdService) audioAdService = GetComponent<Zelto::AudioAdManager::AudioAdService>();
    if (audioAdService && firebase) _audioAdRelays.Connect(*audioAdService, *firebase);
}

void AdService::ReadCountry(const sdk::SdkConfiguration& config) {
    std::string code = config.countryCode;
    // The lambda takes an unsigned char because toupper is undefined for negative char values.
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // Matches anywhere in the upper-cased text. All three tests count, as neither CHN nor CHINA
    // contains CN: "cn" and "China" both give true, "us" gives false.
    _isInChina = code.find("CN") != std::string::npos || code.find("CHN") != std::string::npos ||
                 code.find("CHINA") != std::string::npos;
    eng::Log::Info("CountryCode: " + code + " isInChina=" + Bool(_isInChina));
}

void AdService::ReadConsent(const sdk::SdkConfiguration& config) {
    // Consent already given settles the question, so the geography is not consulted.
    if (_sdks.mediation->HasUserConsent()) {
        _needGdprDialog = false;
        _consentChecked = true;
        return;
    }
    _needGdprDialog = config.consentFlowUserGeography == sdk::ConsentFlowUserGeography::Gdpr;
    _consentChecked = true;
    eng::Log::Info(std::string("ConsentDialogState: ") + sdk::ConsentFlowUserGeographyName(config.consentFlowUserGeography));
}

void AdService::ManualUpdate() {
    if (!adKeys) return;
    const float dt = DeltaTime();
    // A queued or loading rewarded ad holds the interstitial's countdown.
    if (rewarded.Queued()) rewarded.CountDown(dt);
    else interstitial.CountDown(dt);

    loadStateCheckTimer -= dt;
    if (loadStateCheckTimer <= 0.0f) {
        rewarded.Poll();
        interstitial.Poll();
        // Restarts from the full interval and drops the overshoot: with an interval of 1.0, a
        // timer at -0.04 goes back to 1.0, not 0.96.
        loadStateCheckTimer = checkLoadStateInterval;
    }

    // The request stays pending until a banner unit is known, so a HideBanner call made before the
    // start is not lost.
    if (bannerDisableRequested && !_bannerUnit.empty()) {
        if (_sdks.mediation) _sdks.mediation->HideBanner(_bannerUnit);
        bannerDisableRequested = false;
    }
    if (audioAdService && audioAdService->IsInitialized) audioAdService->TryShowAd(dt);
}

void AdService::ToggleAudioAdsTest(bool isTest, double odeeoTestECPM, double audiomobTestECPM) {
    if (audioAdService) audioAdService->ToggleTestMode(isTest, odeeoTestECPM, audiomobTestECPM);
}

void AdService::ShowMediationDebugger() {
    if (_sdks.mediation) _sdks.mediation->ShowMediationDebugger();
}

eng::Routine AdService::CoShow(FullScreenAdSlot& slot) {
    // Leaves before lastAdShown is cleared, so a refused second call does not disturb the open
    // ad's result.
    if (_screen.playing) co_return;
    _screen.lastAdShown = false;
    slot.BeforeShow();
    // The unit is set only from a key set, so none before the mediation SDK is up.
    if (!slot.unit().empty()) {
        if (slot.Ready()) {
            SetAudioAdsPaused(true);
            slot.Show();
            // The child routine is yielded, so the audio ads resume only after the wait has ended.
            eng::Routine wait = CoWaitAd();
            co_yield std::move(wait);
            SetAudioAdsPaused(false);
        } else if (const char* event = slot.NotReadyEvent(); event && firebase) {
            firebase->AddEvent(event);
        }
    }
    // Also covers an ad that closed by itself after the button had appeared.
    SetEmergencyButtonShown(false);
}

void AdService::SetAudioAdsPaused(bool paused) {
    if (audioAdService) audioAdService->SetPause(paused);
}

eng::Routine AdService::CoWaitAd() {
    float elapsed = 0.0f;
    // If playing is already false on entry, the loop is skipped and the audio ads' Countdown still
    // runs.
    while (_screen.playing) {
        elapsed += DeltaTime();
        // Time is added before the test: with a wait of 5.0 and steps of 0.5, the button appears
        // on the tenth pass.
        if (elapsed >= emergencyNextButtonWaitTime) SetEmergencyButtonShown(true);
        co_yield nullptr;
    }
    if (audioAdService && audioAdService->IsInitialized) audioAdService->Countdown();
}

void AdService::OnClickEmergencyNextButton() {
    // Ends the loop in CoWaitAd on its next pass, and the ad then counts as shown.
    _screen.playing = false;
    _screen.lastAdShown = true;
    SetEmergencyButtonShown(false);
}

int AdService::CalcConversionValue(int interstitialCount, int rewardedCount) {
    // For 2 interstitials and 3 rewarded ads this is 4.2 + 2 = 6.2, which gives 6; 50 rewarded ads
    // alone give 70, capped to 63.
    float v = static_cast<float>(rewardedCount) * 1.4f + static_cast<float>(interstitialCount);
    int rounded = static_cast<int>(std::nearbyint(v));  // the default rounding mode: halves to even
    return std::min(rounded, 63);
}

}  // namespace Zelto::HyperCasual
