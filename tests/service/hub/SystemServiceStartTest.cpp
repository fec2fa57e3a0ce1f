// The hub's start: the record across launches, damaged records, play time and the review slot.
#include <regex>

#include "HubWorld.h"
#include "service/FirebaseWrapper.h"

using namespace hubtest;

namespace {

std::vector<AbTestEntry> LevelListTest() { return {{0, "levelList", {"2023-04-10-1"}}}; }

}  // namespace

TEST(SystemServiceStart, FirstAndSecondLaunch) {
    HubWorld w;
    int assigned = 0;
    SystemService& hub = w.Start(LevelListTest(), [&] { ++assigned; });
    EXPECT_EQ(assigned, 1);
    ASSERT_TRUE(hub.saveData);
    EXPECT_TRUE(hub.saveData->vibrationEnabled);
    EXPECT_TRUE(hub.saveData->soundEnabled);
    EXPECT_EQ(hub.saveData->msaa, 1);
    EXPECT_FLOAT_EQ(hub.saveData->urpDpi, 250.0f);
    EXPECT_TRUE(std::regex_match(hub.saveData->firstOpenTime,
                                 std::regex(R"(\d{1,2}/\d{1,2}/\d{4} \d{1,2}:\d{2}:\d{2} (AM|PM))")))
        << hub.saveData->firstOpenTime;
    EXPECT_EQ(w.render->resolutionWidth(), 675);  // the resolution was applied

    // Saved to disk at once, under the record's key.
    Json stored = w.StoredRecord();
    ASSERT_TRUE(stored.is_object());
    EXPECT_EQ(stored["testGroupAssigned"], true);
    EXPECT_EQ(stored["testGroupValues"], Json::array({"levelList_2023-04-10-1"}));
    EXPECT_EQ(stored["firstOpenTime"], hub.saveData->firstOpenTime);
    w.Frames(5);
    EXPECT_EQ(w.sdks->analytics().userProperties().at("test_group_0"), "levelList_2023-04-10-1");
    const std::string firstOpen = hub.saveData->firstOpenTime;

    w.Restart();
    SystemService& again = w.Start({{0, "levelList", {"another"}}}, [&] { ++assigned; });
    EXPECT_EQ(assigned, 1);  // groups are drawn once per install
    EXPECT_EQ(again.saveData->testGroupValues, (std::vector<std::string>{"levelList_2023-04-10-1"}));
    EXPECT_EQ(again.saveData->firstOpenTime, firstOpen);
    w.Frames(5);
    // The same user properties go out again on every launch.
    EXPECT_EQ(w.sdks->analytics().userProperties().at("test_group_0"), "levelList_2023-04-10-1");
}

TEST(SystemServiceStart, StoredMsaaAndDpiOfZeroAreRepairedBeforeUse) {
    HubWorld w;
    w.StoreRecord(R"({"testGroupAssigned": true, "vibrationEnabled": true, "msaa": 0, "urpDpi": 0})");
    int crashes = w.sdks->crashReport().recordedCount();
    SystemService& hub = w.Start(LevelListTest());
    EXPECT_EQ(hub.saveData->msaa, 1);
    EXPECT_FLOAT_EQ(hub.saveData->urpDpi, 250.0f);
    EXPECT_EQ(w.render->pipeline()->msaaSampleCount, 1);
    EXPECT_FLOAT_EQ(hub.renderScale, 0.625f);
    EXPECT_EQ(w.sdks->crashReport().recordedCount(), crashes);  // a documented repair, not damage
    EXPECT_FALSE(w.platform->prefs().HasKey(std::string(SaveData::kPrefsKey) + SystemService::kDamagedSuffix));
}

TEST(SystemServiceStart, DamagedRecordsAreReportedAndNeverStopTheHub) {
    struct Case {
        const char* name;
        const char* text;
        bool keepsGroups;  // the old record's groups survive
    } cases[] = {
        {"not JSON", R"({"testGroupAssigned": true, "testGroupValues": ["levelList_x"])", false},
        {"not an object", R"(["levelList_x"])", false},
        {"wrong kinds", R"({"testGroupAssigned": true, "testGroupValues": ["levelList_x"], "msaa": "four"})", true},
        {"absurd values", R"({"testGroupAssigned": true, "testGroupValues": ["levelList_x"], "totalPlayTime": -40,
                              "urpDpi": 1e30, "msaa": 3})", true},
    };
    for (auto& c : cases) {
        HubWorld w;
        w.StoreRecord(c.text);
        LogLines log;
        SystemService& hub = w.Start(LevelListTest());
        EXPECT_GE(w.sdks->crashReport().recordedCount(), 1) << c.name;
        EXPECT_TRUE(log.Has(eng::LogType::Error, SaveData::kPrefsKey)) << c.name;
        ASSERT_TRUE(hub.saveData) << c.name;
        EXPECT_GE(hub.saveData->totalPlayTime, 0.0) << c.name;
        EXPECT_LE(hub.saveData->urpDpi, 400.0f) << c.name;
        std::string group = hub.GetTestGroupStringValue(0, "levelList", "none");
        EXPECT_EQ(group, c.keepsGroups ? "x" : "2023-04-10-1") << c.name;
        // Whatever was stored, the record on disk is whole again.
        EXPECT_TRUE(w.StoredRecord().is_object()) << c.name;
        auto reports = w.JsonLines(sdk::SdkSystem::kCrashReportsFile);
        EXPECT_FALSE(reports.empty()) << c.name;
        // Nothing stored is lost: the damaged text is kept aside.
        EXPECT_EQ(w.platform->prefs().GetString(std::string(SaveData::kPrefsKey) + SystemService::kDamagedSuffix), c.text)
            << c.name;
    }
}

// A record of hostile size or depth: the hub starts on a fresh record, keeps the text aside, and
// its start-up line shows only the head of the record.
TEST(SystemServiceStart, HugeOrDeepRecordsStartTheHubWithAShortLogLine) {
    const std::string texts[] = {
        R"({"testGroupAssigned": true, "msaa": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
        R"({"testGroupAssigned": true, "userData": ")" + std::string(300000, 'u') + R"("})",
    };
    for (const std::string& text : texts) {
        HubWorld w;
        w.StoreRecord(text);
        LogLines log;
        SystemService& hub = w.Start(LevelListTest());
        ASSERT_TRUE(hub.saveData);
        size_t startLines = 0;
        for (auto& l : log.lines) {
            if (l.condition.rfind("[SystemService.ManualStart] SaveData: ", 0) != 0) continue;
            ++startLines;
            EXPECT_LT(l.condition.size(), 2200u);
        }
        EXPECT_EQ(startLines, 1u);
        for (auto& l : log.lines) EXPECT_LT(l.condition.size(), 4000u) << l.condition.substr(0, 200);
    }
}

// A repair made at start is stored at once: the next start finds a sound record and reports
// nothing, even when nothing else in the run would have saved it.
TEST(SystemServiceStart, ARepairedRecordIsStoredSoTheNextStartIsClean) {
    const char* absurd[] = {
        R"({"testGroupAssigned": true, "testGroupValues": ["levelList_x"], "totalPlayTime": -40, "urpDpi": 250})",
        R"({"testGroupAssigned": true, "testGroupValues": ["levelList_x"], "msaa": 9, "urpDpi": 250})",
        R"({"testGroupAssigned": true, "testGroupValues": ["levelList_x"], "msaa": "four", "urpDpi": 250})",
    };
    for (const char* text : absurd) {
        SCOPED_TRACE(text);
        HubWorld w;
        w.StoreRecord(text);
        w.Start(LevelListTest());
        Json stored = w.StoredRecord();
        EXPECT_GE(stored["totalPlayTime"].get<double>(), 0.0);
        EXPECT_GE(stored["msaa"].get<int>(), 1);
        EXPECT_LE(stored["msaa"].get<int>(), 4);

        w.Restart();
        w.platform->prefs().DeleteKey(std::string(SaveData::kPrefsKey) + SystemService::kDamagedSuffix);
        int crashes = w.sdks->crashReport().recordedCount();
        LogLines log;
        SystemService& again = w.Start(LevelListTest());
        EXPECT_FALSE(log.Has(eng::LogType::Error, SaveData::kPrefsKey));
        EXPECT_EQ(w.sdks->crashReport().recordedCount(), crashes);
        EXPECT_FALSE(w.platform->prefs().HasKey(std::string(SaveData::kPrefsKey) + SystemService::kDamagedSuffix));
        EXPECT_EQ(again.GetTestGroupStringValue(0, "levelList", "none"), "x");
    }
}

TEST(SystemServiceStart, StoredMsaaOfThreeIsAppliedAsOneButLoggedAsThree) {
    HubWorld w;
    w.StoreRecord(R"({"testGroupAssigned": true, "msaa": 3, "urpDpi": 250})");
    LogLines log;
    SystemService& hub = w.Start();
    EXPECT_EQ(hub.saveData->msaa, 3);
    EXPECT_EQ(w.render->pipeline()->msaaSampleCount, 1);
    EXPECT_TRUE(log.Has(eng::LogType::Log, "SetReso: physicalDpi=400 settingDpi=250 1080x2400 scale=0.625 shadow=2048 msaa=3 index=2"));
}

TEST(SystemServicePlayTime, GrowsByFrameTimeCappedAndNotDuringAds) {
    HubWorld w;
    w.Frames(10);  // before the start there is no record to count into
    SystemService& hub = w.Start();
    EXPECT_EQ(hub.TotalPlayTime(), 0.0);
    w.Frames(60);
    EXPECT_NEAR(hub.TotalPlayTime(), 1.0, 1e-4);

    hub.SetAdPlaying(true);
    w.Frames(120);
    EXPECT_NEAR(hub.TotalPlayTime(), 1.0, 1e-4);
    hub.SetAdPlaying(false);

    const double before = hub.TotalPlayTime();
    w.Frames(1, 5.0f);  // one long frame, as after a resume
    EXPECT_NEAR(hub.TotalPlayTime() - before, w.engine->time.maximumDeltaTime, 1e-6);

    // Play time alone never writes the record.
    EXPECT_EQ(w.StoredRecord()["totalPlayTime"], 0.0);
}

TEST(SystemServiceReview, AskedOnceWhenPlayTimeReachesTheThreshold) {
    HubWorld w;
    SystemService& hub = w.Start();
    LogLines log;
    // The review waits for the store frame by frame: the occasion runs on the hub's scheduler.
    auto RunToEnd = [&](eng::Routine r) {
        hub.StartCoroutine(std::move(r));
        w.Frames(10);
    };
    hub.saveData->totalPlayTime = 2399.5;
    RunToEnd(hub.CoShowInterstitial());
    hub.OnInterstitialAdEnd();
    EXPECT_FALSE(hub.saveData->reviewRequested);

    hub.saveData->totalPlayTime = 2400.0;
    RunToEnd(hub.CoShowInterstitial());
    hub.OnInterstitialAdEnd();
    EXPECT_TRUE(hub.saveData->reviewRequested);
    EXPECT_TRUE(log.Has(eng::LogType::Log, "StoreReview: 2400 >= 2400"));
    Json stored = w.StoredRecord();
    EXPECT_EQ(stored["reviewRequested"], true);
    EXPECT_EQ(stored["interstitialCount"], 2);  // the review's occasion counts as one too

    hub.saveData->totalPlayTime = 5000.0;
    RunToEnd(hub.CoShowInterstitial());
    w.Frames(5);
    EXPECT_EQ(w.EventCount("ze_store_review"), 1);
}

TEST(SystemServiceVibration, SwitchIsStoredAndGatesTheVibrator) {
    HubWorld w;
    SystemService& hub = w.Start();
    EXPECT_FALSE(hub.HasVibrator());  // no phone vibrator on this platform
    EXPECT_EQ(&hub.Vibrator(), static_cast<Zelto::HyperCasual::IVibrator*>(&hub));
    hub.SetEnableVibration(false);
    EXPECT_FALSE(hub.VibrationEnabled());
    EXPECT_EQ(w.StoredRecord()["vibrationEnabled"], false);
}

namespace {
// A game record of the shape the hub keeps inside its own.
struct GameRecord {
    int level = 0;
    std::string ToJson() const { return Json{{"level", level}}.dump(); }
    static eng::Result<GameRecord> FromJson(std::string_view text) {
        Json j = Json::parse(text, nullptr, false);
        if (!j.is_object() || !j.contains("level") || !j["level"].is_number_integer())
            return eng::Status::Fail("no level");
        return GameRecord{j["level"].get<int>()};
    }
};
}  // namespace

TEST(SystemServiceUserData, KeptInTheRecordAndAnUnreadableOneIsReportedAsDefaults) {
    HubWorld w;
    SystemService& hub = w.Start();
    EXPECT_EQ(hub.LoadUserData<GameRecord>().level, 0);  // none stored yet
    ASSERT_TRUE(hub.SaveUserData(GameRecord{7}));
    EXPECT_EQ(w.StoredRecord()["userData"], R"({"level":7})");
    EXPECT_EQ(hub.LoadUserData<GameRecord>().level, 7);

    hub.saveData->userData = R"({"level":"seven"})";
    const int crashes = w.sdks->crashReport().recordedCount();
    EXPECT_EQ(hub.LoadUserData<GameRecord>().level, 0);
    EXPECT_EQ(w.sdks->crashReport().recordedCount(), crashes + 1);
}
