/*
 * Starts and steps the service layer around one stored player record. ManualStart reads the
 * screen, loads or repairs the record, applies its resolution, assigns test groups if needed and
 * then starts CoStart, which brings up the ad service before analytics. Update counts play time
 * and steps the ads, while changes to settings, ad counters and user data go through `saveData`
 * and are written at once by Save. Ad calls are forwarded to `adService`, and most accessors cope
 * with its absence.
 */
#include "service/hub/SystemService.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

#include <nlohmann/json.hpp>

#include "ads/keys/AdKeys.h"
#include "ads/AdService.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/InputState.h"
#include "engine/platform/Platform.h"
#include "engine/render/Host.h"
#include "sdk/SdkSystem.h"
#include "service/FirebaseWrapper.h"
#include "service/HiddenCommand.h"
#include "service/ResolutionChoice.h"
#include "service/SoundManager.h"
#include "service/Vibrator.h"
#include "service/hub/DebugMenuBase.h"
#include "service/hub/FpsView.h"
#include "service/hub/NoConnectionWindow.h"

ENG_COMPONENT(Zelto::HyperCasual::SystemService, "SystemService") {
    using Hub = Zelto::HyperCasual::SystemService;
    using Settings = Zelto::HyperCasual::ResolutionSettings;
    r.Field("soundManager", &Hub::soundManager)
        .Field("adService", &Hub::adService)
        .Field("hiddenCommand", &Hub::hiddenCommand)
        .Field("canvasTransform", &Hub::canvasTransform)
        .Field("debugMenuTemplate", &Hub::debugMenuTemplate)
        .Field("safeDebugMenuTemplate", &Hub::safeDebugMenuTemplate)
        .Field("reviewRequestTimeInSeconds", &Hub::reviewRequestTimeInSeconds)
        .Custom<std::optional<bool>>(
            "adaptResolution", &Hub::adaptResolution,
            [](std::optional<bool>& v, std::string_view json) {
                // With exceptions turned off, malformed text yields a discarded value that is
                // neither null nor boolean, so it ends in the same failure as a wrong type.
                nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
                if (j.is_null()) v.reset();
                else if (j.is_boolean()) v = j.get<bool>();
                else return eng::Status::Fail("adaptResolution must be true, false or null");
                return eng::Status::Ok();
            },
            [](const std::optional<bool>& v) { return v ? std::string(*v ? "true" : "false") : std::string("null"); })
        .Custom<Settings>(
            "resolutionSettings", &Hub::resolutionSettings,
            [](Settings& s, std::string_view json) {
                eng::Result<Settings> read = Settings::FromJson(json, s);
                if (!read) return read.status();
                // Assigned only after a successful read.
                s = std::move(*read);
                return eng::Status::Ok();
            },
            [](const Settings& s) { return Settings::ToJson(s); });
}

namespace Zelto::HyperCasual {

namespace {

// "12/22/2026 9:01:56 PM": the general date-time text of the en-US culture.
std::string GeneralDateTime(double utcSeconds) {
    // Rounds down, so a fraction of a second never moves the text to the next second. The result
    // is in UTC.
    std::time_t t = static_cast<std::time_t>(std::floor(utcSeconds));
    std::tm tm{};
    gmtime_r(&t, &tm);
    // Hour 0 becomes 12 AM, 12 stays 12 PM and 21 becomes 9 PM.
    int hour12 = tm.tm_hour % 12 == 0 ? 12 : tm.tm_hour % 12;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d/%d/%d %d:%02d:%02d %s", tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900, hour12,
                  tm.tm_min, tm.tm_sec, tm.tm_hour < 12 ? "AM" : "PM");
    return buf;
}

}  // namespace

SystemService::SystemService() = default;
SystemService::~SystemService() {
    // The vibrator outlives this hub; it must not keep dating requests with a clock that goes with it.
    HyperCasual::Vibrator& vibrator = HyperCasual::Vibrator::Instance();
    // Cleared only if the vibrator still has this hub's clock; a clock set by someone else since
    // then stays in place.
    if (_vibratorClock && vibrator.clock() == _vibratorClock) vibrator.SetClock(nullptr);
}

// An explicit setting wins. Otherwise the resolution adapts except in headless runs, and there too
// when `adaptInHeadlessRuns` is set.
bool SystemService::AdaptsResolution() const {
    return adaptResolution.value_or(adaptInHeadlessRuns || !(hasEngine() && engine().options().headless));
}

sdk::SdkSystem* SystemService::Sdks() const { return hasEngine() ? engine().GetSystem<sdk::SdkSystem>() : nullptr; }

eng::Platform* SystemService::FindPlatform() const {
    return hasEngine() ? engine().GetSystem<eng::Platform>() : nullptr;
}

sdk::MediationSdk* SystemService::Mediation() const {
    sdk::SdkSystem* sdks = Sdks();
    return sdks ? &sdks->mediation() : nullptr;
}

sdk::CrashReportSdk* SystemService::CrashReports() const {
    sdk::SdkSystem* sdks = Sdks();
    return sdks ? &sdks->crashReport() : nullptr;
}

void SystemService::ReportToCrashReports(std::string_view typeName, std::string_view message,
                                         std::string_view where) const {
    if (auto* crash = CrashReports()) crash->RecordException(typeName, message, where);
}

// Needs an engine, since the clock, keys and record are taken from it. The order matters: the
// screen is read before a resolution is chosen, and the record is loaded before its dpi and group
// flag are used.
void SystemService::ManualStart(const std::vector<AbTestEntry>& abTestEntries, std::function<void()> onTestGroupAssign) {
    ReadScreen();
    WireHiddenCommand();
    _vibratorClock = &engine().clock();
    HyperCasual::Vibrator::Instance().SetClock(_vibratorClock);
    // Consent and the debugger go to this engine's mediation SDK unless a caller set them.
    if (!setMediationConsent)
        setMediationConsent = [this](bool consent) {
            if (auto* max = Mediation()) max->SetHasUserConsent(consent);
        };
    if (!mediationConsent)
        mediationConsent = [this] {
            auto* max = Mediation();
            return max && max->HasUserConsent();
        };
    if (!mediationDebugger) mediationDebugger = [this] { ShowMediationDebugger(); };

    std::unique_ptr<AdKeys> keys = AdKeys::Instantiate(engine());
    firebase = std::make_unique<FirebaseWrapper>(keys->AdjustGenericEventToken(), engine());

    LoadRecord();

    resolutionSettings.LoadAssets(engine().GetSystem<eng::Resources>());
    // The dpi actually reached can differ from the stored one; it is then saved, so the next start
    // asks for that value.
    float reached = UpdateResolution(saveData->urpDpi, saveData->msaa);
    if (reached != saveData->urpDpi) {
        saveData->urpDpi = reached;
        Save();
    }

    // A player whose groups are already assigned keeps them, and the entries passed in are
    // ignored. The callback runs after the assignment.
    if (!saveData->testGroupAssigned) {
        InitializeAbTests(&abTestEntries);
        if (onTestGroupAssign) onTestGroupAssign();
    }

    // Connected after the record is loaded, so messages logged during loading do not arrive here.
    // ReportRecordDamage passes its messages to the crash reports itself.
    _logConnection = eng::Log::messageReceived().Connect([this](const eng::LogMessage& m) { OnLogReceived(m); });
    // A resized window is a new physical screen: choose its resolution with the stored settings.
    if (eng::Host* host = engine().GetSystem<eng::Host>()) {
        _screenConnection = host->physicalScreenChanged().Connect([this] {
            ReadScreen();
            if (saveData) UpdateResolution(saveData->urpDpi, saveData->msaa);
        });
    }
    // Last, because CoStart hands `firebase` to the ad service and so needs it to exist.
    StartCoroutine(CoStart());
}

// Blank text gives a fresh record, unreadable text is set aside and replaced by a fresh one, and a
// readable but faulty record is set aside as text and used in its repaired form.
void SystemService::LoadRecord() {
    const float defaultDpi = resolutionSettings.defaultUrpDpi;
    eng::Platform* platform = FindPlatform();
    const std::string text = platform ? platform->prefs().GetString(SaveData::kPrefsKey) : std::string();
    const std::string where = platform ? platform->prefs().path() : std::string("(no preferences store)");
    LogStoredRecord(text);
    bool damaged = false;
    std::unique_ptr<SaveData> record = ReadRecord(text, where, defaultDpi, damaged);
    // The next save overwrites the stored text; a damaged one is kept aside as it was.
    if (damaged && platform) {
        // There is one such key, so a later damaged record replaces the earlier copy.
        std::string aside = std::string(SaveData::kPrefsKey) + kDamagedSuffix;
        platform->prefs().SetString(aside, text);
        eng::Log::Warning("[SystemService.ManualStart] the damaged record is kept under \"" + aside + "\" in " + where);
    }
    if (!record) {
        record = std::make_unique<SaveData>(defaultDpi);
        // Only a new record gets this date; a loaded one keeps its own.
        record->firstOpenTime = GeneralDateTime(engine().clock().UtcNow());
    }
    // Must come before the Save below, which does nothing while `saveData` is null.
    saveData = std::move(record);
    // Store the repaired record now, so the next start does not find, report and set aside the
    // same damage again.
    if (damaged) Save();
}

void SystemService::LogStoredRecord(const std::string& text) {
    // The record is logged for support, but only its head: a damaged or hostile one may be huge.
    constexpr size_t kLoggedRecord = 2000;
    // A text of 2500 bytes is logged as its first 2000 followed by "... (500 more bytes)".
    eng::Log::Info("[SystemService.ManualStart] SaveData: " +
                   (text.size() <= kLoggedRecord ? text
                                                 : text.substr(0, kLoggedRecord) + "... (" +
                                                       std::to_string(text.size() - kLoggedRecord) + " more bytes)"));
}

// The result and `damaged` are read together: null and false means nothing was stored, null and
// true means unreadable, and a record with true means it was usable after repairs.
std::unique_ptr<SaveData> SystemService::ReadRecord(const std::string& text, const std::string& where,
                                                    float defaultDpi, bool& damaged) const {
    damaged = false;
    if (SaveData::IsBlank(text)) return nullptr;  // nothing stored yet
    const std::string under = "the record under \"" + std::string(SaveData::kPrefsKey) + "\" in " + where;
    eng::Result<SaveData> read = SaveData::FromJson(text);
    if (!read) {
        ReportRecordDamage(under + " is " + read.error() + "; starting a fresh record");
        damaged = true;
        return nullptr;
    }
    auto record = std::make_unique<SaveData>(std::move(*read));
    // Problems found while parsing and those found by Verify are joined, so either kind marks the
    // record as damaged. The list is taken out of the record, which goes on without it.
    std::vector<std::string> problems = std::move(record->readProblems);
    record->readProblems.clear();
    for (std::string& r : record->Verify(defaultDpi)) problems.push_back(std::move(r));
    for (const std::string& p : problems) ReportRecordDamage(under + ": " + p);
    damaged = !problems.empty();
    return record;
}

void SystemService::ReportRecordDamage(const std::string& message) const {
    eng::Log::Error("[SystemService.ManualStart] " + message);
    ReportToCrashReports("SaveDataException", message, "Zelto.HyperCasual.SystemService.ManualStart");
}

eng::Routine SystemService::CoStart() {
    if (!adService) {
        // A scene without an ad service has no mediation to wait for and no country to learn.
        eng::Log::Warning("[SystemService.CoStart] no ad service in the scene: analytics starts without it");
        InitializeFirebase(false);
        co_return;
    }
    eng::Routine start = adService->CoStart(this, firebase.get());
    // Analytics waits for the ad service to finish starting, because the country it is given comes
    // from there.
    co_yield std::move(start);
    // The reference is tested again, as the ad service may have gone during the wait; the country
    // then counts as not China.
    InitializeFirebase(adService && adService->IsInChina());
}

void SystemService::Update() {
    if (!hasEngine()) return;
    const eng::Time& time = engine().time;
    // Time spent in an ad is not play time. The sum is changed only in memory here and reaches the
    // store with the next Save.
    if (saveData && !AdPlaying()) {
        // One long frame (after a resume) counts at most the engine's frame cap.
        saveData->totalPlayTime += std::min(time.unscaledDeltaTime(), time.maximumDeltaTime);
    }
    if (adService) adService->ManualUpdate();
    StepScreens();
    CheckAttribution();
}

// Without an ad service the hub's own flag answers, so play time can still be paused.
bool SystemService::AdPlaying() const { return adService ? adService->Playing() : _adPlaying; }
bool SystemService::LastAdShown() const { return adService && adService->LastAdShown(); }
bool SystemService::LastRewardedReceived() const { return adService && adService->LastRewardedReceived(); }
bool SystemService::InterstitialReady() const { return adService && adService->InterstitialReady(); }
bool SystemService::RewardedReady() const { return adService && adService->RewardedReady(); }

eng::Routine SystemService::CoShowRewarded() {
    if (!adService) co_return;
    eng::Routine show = adService->CoShowRewarded();
    co_yield std::move(show);
}

void SystemService::LoadRewarded() {
    if (adService) adService->LoadRewarded();
}

void SystemService::HideBanner() {
    // Only leaves a request with the ad service; this call does not touch the banner itself.
    if (adService) adService->bannerDisableRequested = true;
}

void SystemService::ShowMediationDebugger() {
    if (adService) adService->ShowMediationDebugger();
}

// Does nothing before the record is loaded, and nothing once the saved data has been marked
// deleted, so the record in memory cannot bring the deleted one back.
void SystemService::Save() {
    if (!saveData || _saveDataDeleted) return;
    eng::Platform* platform = FindPlatform();
    if (!platform) {
        eng::Log::Error("[SystemService.Save] no preferences store: the record is not saved");
        return;
    }
    platform->prefs().SetString(SaveData::kPrefsKey, saveData->ToJson());
    // Flushed on every save, so a change does not wait for a later write.
    platform->prefs().Flush();
}

Zelto::SoundManager* SystemService::SoundManager() const { return soundManager.get(); }

// The rendered width, not the display's: the physical width scaled by `renderScale`.
int SystemService::ScreenWidth() const { return ScaledPixels(physicalWidth, renderScale); }

int SystemService::ScreenHeight() const { return ScaledPixels(physicalHeight, renderScale); }

bool SystemService::HasVibrator() const { return HyperCasual::Vibrator::Instance().Enabled(); }

void SystemService::SetEnableVibration(bool enabled) {
    if (!saveData) return;
    saveData->vibrationEnabled = enabled;
    Save();
}

void SystemService::VibrateWeak() {
    // The player's setting is checked first, so a request refused here does not use up the
    // vibrator's minimum interval.
    if (VibrationEnabled()) HyperCasual::Vibrator::Instance().VibrateWeak();
}

void SystemService::VibrateStrong() {
    if (VibrationEnabled()) HyperCasual::Vibrator::Instance().VibrateStrong();
}

// Up to three things happen in turn on one occasion: the connection notice, if it opens, is waited
// for until it closes, and then comes either the store review or the ad.
eng::Routine SystemService::CoShowInterstitial() {
    if (noConnectionWindow) {
        eng::Routine notice = CoTryShowNoConnection();
        co_yield std::move(notice);
    }
    // The review takes the place of the ad once enough play time is reached. With a limit of 600
    // seconds, 599.9 still shows an ad and 600 asks for the review.
    if (saveData && !saveData->reviewRequested &&
        saveData->totalPlayTime >= static_cast<double>(reviewRequestTimeInSeconds)) {
        eng::Routine review = CoRequestStoreReview();
        co_yield std::move(review);
        co_return;
    }
    if (!adService) co_return;
    eng::Routine show = adService->CoShowInterstitial();
    co_yield std::move(show);
}

void SystemService::OnInterstitialAdEnd() {
    if (!saveData) return;
    // Stops at the largest int, since overflowing a signed int is undefined behaviour. The record
    // is saved either way.
    if (saveData->interstitialCount < std::numeric_limits<int>::max()) saveData->interstitialCount++;
    Save();
}

void SystemService::OnRewardedAdEnd() {
    if (!saveData) return;
    if (saveData->rewardedCount < std::numeric_limits<int>::max()) saveData->rewardedCount++;
    Save();
}

// False means no record is loaded and the text was dropped. True means the record holds it, not
// that it was written: Save only logs a missing preferences store.
bool SystemService::StoreUserData(std::string json) {
    if (!saveData) return false;
    saveData->userData = std::move(json);
    Save();
    return true;
}

void SystemService::RecordCaughtException(const std::exception& e) {
    if (auto* crash = CrashReports()) crash->RecordException(e);
}

// For errors that come as text instead of an exception; the type and place in the report are
// fixed, so they group under loading user data.
void SystemService::RecordCaughtError(const std::string& message) {
    ReportToCrashReports("SerializationException", message, "Zelto.HyperCasual.SystemService.LoadUserData");
}

// Takes the first source available: the platform's size if both sides are positive, then the
// host's output, then the input state. With none of them the size is 0 x 0.
void SystemService::ReadScreen() {
    eng::Platform* platform = FindPlatform();
    eng::Engine* engine = hasEngine() ? &this->engine() : nullptr;
    eng::InputState* input = engine ? eng::InputState::Of(*engine) : nullptr;
    // Reset first, so a size from an earlier reading does not survive when no source answers now.
    physicalWidth = physicalHeight = 0;
    if (platform && platform->info().ScreenWidth() > 0 && platform->info().ScreenHeight() > 0) {
        physicalWidth = platform->info().ScreenWidth();
        physicalHeight = platform->info().ScreenHeight();
    } else if (eng::Host* host = engine ? engine->GetSystem<eng::Host>() : nullptr) {
        // Started before the host's first frame told the platform its size.
        physicalWidth = host->outputWidth();
        physicalHeight = host->outputHeight();
    } else if (input) {
        physicalWidth = input->screen().width;
        physicalHeight = input->screen().height;
    }
    // Read separately from the size, so the two may come from different sources.
    physicalDpi = CurrentScreenDpi();
}

// The platform's value is taken as it is; the input state's counts only when positive, and the
// fixed fallback comes last.
float SystemService::CurrentScreenDpi() const {
    if (eng::Platform* platform = FindPlatform()) return platform->info().Dpi();
    eng::InputState* input = hasEngine() ? eng::InputState::Of(engine()) : nullptr;
    if (input && input->screen().dpi > 0) return input->screen().dpi;
    return eng::PlatformInfo::kFallbackDpi;
}

}  // namespace Zelto::HyperCasual
