// The service hub: the one component through which the game reaches the maker's service layer
// (its own saved record, level timing and analytics, A/B groups, resolution scaling, sound,
// vibration, ads). The game's start-up routine starts it once; the engine then steps it every frame.
//
// Its record (SaveData) lives in the preferences store under SaveData::kPrefsKey and is written
// whole, and flushed, after each of its own changes. Play time grows every frame while no
// full-screen ad is playing; it is written only with those saves.
#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Result.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Signal.h"
#include "service/AbTestEntry.h"
#include "service/IVibrator.h"
#include "service/ResolutionSettings.h"
#include "service/SaveData.h"

namespace eng {
class Clock;
class Platform;
class Resources;
struct LogMessage;
}  // namespace eng
namespace sdk {
class CrashReportSdk;
class MediationSdk;
class SdkSystem;
}  // namespace sdk

namespace Zelto {
class SoundManager;
class FirebaseWrapper;
class ScalabilityAdWrapper;
class HiddenCommand;
class DebugMenuBase;
class FpsView;
class NoConnectionWindow;
}
namespace Zelto::AudioAdManager {
class AudioAdService;
}

namespace Zelto::HyperCasual {

class AdService;

class SystemService : public eng::Component, public IVibrator {
public:
    using AbTestEntry = Zelto::HyperCasual::AbTestEntry;
    using ResolutionSettings = Zelto::HyperCasual::ResolutionSettings;

    // A stored record that had to be replaced or repaired is kept, as it was, under its key with
    // this suffix (the latest one only).
    static constexpr const char* kDamagedSuffix = ".bad";

    SystemService();
    ~SystemService() override;

    // --- Set in the scene ------------------------------------------------------------------------
    // Total play time after which the next interstitial occasion asks for a store review instead.
    int reviewRequestTimeInSeconds = 2400;
    ResolutionSettings resolutionSettings;
    // Level ends adapt the resolution to the measured frame rate. Unset: on, except in headless
    // runs: their simulated clock always measures the fixed frame step, so every level would look
    // fast and the quality would climb to 4x supersampling however slowly frames really render.
    std::optional<bool> adaptResolution;
    // Run time, before the first frame: a headless run whose scene leaves adaptResolution unset
    // adapts after all (a soak that must step the quality levels; springhand --adapt-resolution).
    bool adaptInHeadlessRuns = false;
    bool AdaptsResolution() const;
    eng::Ref<Zelto::SoundManager> soundManager;
    eng::Ref<AdService> adService;

    // --- Run time --------------------------------------------------------------------------------
    std::unique_ptr<SaveData> saveData;  // none until ManualStart
    std::unique_ptr<Zelto::FirebaseWrapper> firebase;
    float renderScale = 1.0f;
    int physicalWidth = 0;
    int physicalHeight = 0;
    float physicalDpi = 0.0f;
    // Level timer: local clock seconds and the engine's frame number.
    double levelStartTime = 0.0;
    double suspendStartTime = 0.0;
    int64_t levelStartFrame = 0;
    bool inSuspend = false;
    // The mediation start-up whose install attribution is reported once (RequestAttributionEvents).
    eng::Ref<Zelto::ScalabilityAdWrapper> scalabilityAdWrapperForAttribution;

    // Once, from the game's start-up, with the game's A/B tests; `onTestGroupAssign` runs after a
    // first assignment of the groups (may be empty). Fails (std::runtime_error) when there is no
    // render-pipeline asset to render with: a set-up fault.
    void ManualStart(const std::vector<AbTestEntry>& abTestEntries, std::function<void()> onTestGroupAssign);

    // --- Properties ------------------------------------------------------------------------------
    // A full-screen ad is on screen (the ad service's Playing; a hub without one: SetAdPlaying).
    bool AdPlaying() const;
    void SetAdPlaying(bool playing) { _adPlaying = playing; }
    bool LastAdShown() const;
    bool LastRewardedReceived() const;
    bool InterstitialReady() const;
    bool RewardedReady() const;
    Zelto::SoundManager* SoundManager() const;
    int ScreenWidth() const;
    int ScreenHeight() const;
    float ScreenDpi() const { return physicalDpi * renderScale; }
    IVibrator& Vibrator() { return *this; }
    Zelto::FirebaseWrapper* Firebase() const { return firebase.get(); }
    double TotalPlayTime() const { return saveData ? saveData->totalPlayTime : 0.0; }

    // --- IVibrator -------------------------------------------------------------------------------
    bool HasVibrator() const override;
    bool VibrationEnabled() const override { return saveData && saveData->vibrationEnabled; }
    void SetEnableVibration(bool enabled) override;
    void VibrateWeak() override;
    void VibrateStrong() override;

    // --- Level timing and reports ----------------------------------------------------------------
    void OnLevelStart(bool sendFirebaseEvent);
    void OnLevelEnd(bool sendFirebaseEvent);
    void OnLevelFail(bool sendFirebaseEvent);
    // Reports one exception as "ze_exception" with its message and up to eight stack-trace pieces.
    void OnException(const std::string& logString, const std::string& stackTrace);
    // Remembers the mediation start-up whose attribution becomes "ze_attribution" once it is known.
    void RequestAttributionEvents(Zelto::ScalabilityAdWrapper* scalabilityAdWrapper);
    // At most `maxPieces` non-empty lines of `stackTrace`; the last one holds the rest of the text.
    static std::vector<std::string> SplitStackTrace(std::string_view stackTrace, size_t maxPieces = 8);

    // --- Ad slots --------------------------------------------------------------------------------
    // Fills one interstitial slot between levels: once per install, when the play time has reached
    // the review threshold, the store review instead of the ad.
    eng::Routine CoShowInterstitial();
    eng::Routine CoShowRewarded();
    void LoadRewarded();
    void HideBanner();
    void ShowMediationDebugger();
    void OnInterstitialAdEnd();
    void OnRewardedAdEnd();
    // Test mode of the audio ads with the eCPMs each provider reports in it (debug menu).
    void ToggleAudioAdsTest(bool isTest, double odeeoTestECPM, double audiomobTestECPM);
    // The audio-ad service on the hub's object, or null.
    Zelto::AudioAdManager::AudioAdService* AudioAds() const;

    // --- A/B tests -------------------------------------------------------------------------------
    void InitializeAbTests(const std::vector<AbTestEntry>* entries);
    void InitializeAbTest(const AbTestEntry* entry);
    std::optional<std::string> GetTestGroupRawValue(int index) const;
    std::string GetTestGroupStringValue(int index, const std::string& prefix, const std::string& defaultValue) const;
    std::string GetTestGroupStringValue(const AbTestEntry* entry, const std::string& defaultValue) const;
    bool GetTestGroupBoolValue(int index, const std::string& prefix, bool defaultValue) const;
    bool GetTestGroupBoolValue(const AbTestEntry* entry, bool defaultValue) const;
    int GetTestGroupIntValue(int index, const std::string& prefix, int defaultValue) const;
    int GetTestGroupIntValue(const AbTestEntry* entry, int defaultValue) const;
    float GetTestGroupFloatValue(int index, const std::string& prefix, float defaultValue) const;
    float GetTestGroupFloatValue(const AbTestEntry* entry, float defaultValue) const;
    // Starts analytics and hands it the groups as the user properties "test_group_<i>".
    void InitializeFirebase(bool isInChina);

    // --- Resolution ------------------------------------------------------------------------------
    // Renders at `dpi` (raised to keep the shorter side at least minVmin, capped at the native
    // density) with `msaa` samples; returns the dpi reached.
    float UpdateResolution(float dpi, int msaa);
    // One quality step after a level that averaged `avgFrameTime` milliseconds per frame.
    void TryChangeResolution(double avgFrameTime);

    // --- The game's own record kept in ours ------------------------------------------------------
    // T has `std::string ToJson() const` and `static eng::Result<T> FromJson(std::string_view)`.
    template <class T>
    bool SaveUserData(const T& data) {
        try {
            return StoreUserData(data.ToJson());
        } catch (const std::exception& e) {
            RecordCaughtException(e);
            return false;
        }
    }
    template <class T>
    T LoadUserData() {
        if (saveData && !saveData->userData.empty()) {
            try {
                eng::Result<T> parsed = T::FromJson(saveData->userData);
                if (parsed) return std::move(*parsed);
                RecordCaughtError("userData of " + std::string(SaveData::kPrefsKey) + ": " + parsed.error());
            } catch (const std::exception& e) {
                RecordCaughtException(e);
            }
        }
        return T{};
    }

    // --- Debug menus, FPS view, consent dialog, connectivity notice (SystemServiceScreens.cpp) ----
    eng::Ref<Zelto::HiddenCommand> hiddenCommand;
    eng::Ref<eng::SceneObject> canvasTransform;  // parent of the screens below
    eng::ResourcePath debugMenuTemplate{"Zelto/Prefabs/DebugMenu"};
    eng::ResourcePath safeDebugMenuTemplate{"Zelto/Prefabs/SafeDebugMenu"};
    eng::Ref<Zelto::DebugMenuBase> debugMenu;
    eng::Ref<Zelto::DebugMenuBase> safeDebugMenu;
    eng::Ref<Zelto::NoConnectionWindow> noConnectionWindow;
    eng::Ref<Zelto::FpsView> fpsView;
    // The ad mediation's consent flag and its debugger; unless set before ManualStart, this
    // hub's engine's mediation SDK and ShowMediationDebugger.
    std::function<void(bool)> setMediationConsent;
    std::function<bool()> mediationConsent;
    std::function<void()> mediationDebugger;

    void SetEnableFpsView(bool enabled);
    void ShowDebugMenu();
    void ShowSafeDebugMenu();
    void InitNoConnectionWindow(int torrelanceSeconds);
    // The consent dialog until the user accepts, then the consent goes to the mediation.
    eng::Routine CoShowGdprDialog();
    void OpenMediationDebugger();
    // After the debug menu deleted the saved data: the record is no longer written in this run,
    // so the next start begins afresh.
    void OnSaveDataDeleted();
    bool saveDataDeleted() const { return _saveDataDeleted; }

    // Writes the record to the preferences store and flushes the store to disk.
    void Save();

    void Update() override;
    void OnApplicationPause(bool pause) override;

private:
    sdk::SdkSystem* Sdks() const;
    sdk::MediationSdk* Mediation() const;
    eng::Platform* FindPlatform() const;
    sdk::CrashReportSdk* CrashReports() const;
    void ReportToCrashReports(std::string_view typeName, std::string_view message, std::string_view where) const;
    eng::Routine CoStart();
    // Local clock seconds and the engine's frame number (0 outside a running scene).
    double LocalNow() const;
    int64_t FrameNow() const;
    void OnLogReceived(const eng::LogMessage& message);
    void EndLevel(bool sendFirebaseEvent, const char* logPrefix, const char* customEvent);
    void CheckAttribution();
    void ReadScreen();
    float CurrentScreenDpi() const;
    void LoadRecord();
    static void LogStoredRecord(const std::string& text);
    // The record in `text` (stored in `where`), repaired, or null when none is stored or it is
    // unreadable; `damaged` tells whether anything had to be reported.
    std::unique_ptr<SaveData> ReadRecord(const std::string& text, const std::string& where, float defaultDpi,
                                         bool& damaged) const;
    void ReportRecordDamage(const std::string& message) const;
    bool StoreUserData(std::string json);
    void RecordCaughtException(const std::exception& e);
    void RecordCaughtError(const std::string& message);


    eng::Resources* Resources() const;
    void WireHiddenCommand();
    void StepScreens();
    eng::Routine CoRequestStoreReview();
    eng::Routine CoTryShowNoConnection();
    eng::Ref<Zelto::DebugMenuBase> OpenMenu(const eng::ResourcePath& path, eng::Ref<Zelto::DebugMenuBase>& slot);
    eng::Connection _safeMatchConnection;
    bool _saveDataDeleted = false;

    bool _adPlaying = false;
    const eng::Clock* _vibratorClock = nullptr;  // handed to the vibrator at start
    eng::Connection _logConnection;
    eng::Connection _screenConnection;  // the window's picture changed size
};

}  // namespace Zelto::HyperCasual
