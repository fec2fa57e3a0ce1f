// Level timing and its events, pauses, and the exception reports of the hub.
#include <limits>
#include <variant>

#include "HubWorld.h"

using namespace hubtest;

namespace {

// A missing parameter fails the test but lets it run on with -1, which no measured time can equal.
// A parameter that is not a double makes std::get throw.
double FloatParam(const sdk::AnalyticsRecord& e, const std::string& name) {
    for (auto& p : e.parameters)
        if (p.name == name) return std::get<double>(p.value);
    ADD_FAILURE() << "no parameter " << name << " in " << e.name;
    return -1;
}

// Keeps the order of the parameters, which the exception test checks by index. Every value must be
// a string, or std::get throws.
std::vector<std::pair<std::string, std::string>> TextParams(const sdk::AnalyticsRecord& e) {
    std::vector<std::pair<std::string, std::string>> out;
    for (auto& p : e.parameters) out.emplace_back(p.name, std::get<std::string>(p.value));
    return out;
}

// A hub whose dpi is already at the screen's, so a 60 fps level raises the sample count.
struct LevelWorld : HubWorld {
    // The base class has built the engine but not started the hub, so the record is in the
    // preferences before Start() reads it. The dpi of 400 equals the default of Screen, and one
    // sample leaves room for a step up.
    LevelWorld() {
        StoreRecord(R"({"testGroupAssigned": true, "urpDpi": 400, "msaa": 1, "vibrationEnabled": true})");
        Start();
        Frames(5);  // analytics ready
    }
};

}  // namespace

TEST(SystemServiceLevel, EndMeasuresTimeAndFramesSendsTheEventAndAdaptsResolution) {
    LevelWorld w;
    LogLines log;
    w.hub->OnLevelStart(true);
    // 210 frames of 1/60 s make 3.5 s, and 3.5 s over 210 frames is 16.67 ms.
    w.Frames(210);
    w.hub->OnLevelEnd(true);
    w.Frames(1);

    EXPECT_TRUE(log.Has(eng::LogType::Log, "LevelEnd: t=3.500 avgFrameTime=16.67"));
    const sdk::AnalyticsRecord* start = w.Event("level_start");
    ASSERT_TRUE(start);
    EXPECT_EQ(start->parameters.size(), 1u);
    const sdk::AnalyticsRecord* end = w.Event("level_end");
    ASSERT_TRUE(end);
    ASSERT_EQ(end->parameters.size(), 3u);
    EXPECT_EQ(end->parameters[0].name, "level_time");
    EXPECT_EQ(end->parameters[1].name, "avg_frame_time");
    EXPECT_EQ(end->parameters[2].name, "total_play_time");
    EXPECT_NEAR(FloatParam(*end, "level_time"), 3.5, 1e-4);
    EXPECT_NEAR(FloatParam(*end, "avg_frame_time"), 1.0 / 60.0, 1e-6);  // seconds, not the log's ms
    // The event took its total at the level's end and one more frame has run since, so that frame
    // is subtracted from the hub's present total.
    EXPECT_NEAR(FloatParam(*end, "total_play_time"), w.hub->TotalPlayTime() - 1.0 / 60.0, 1e-3);
    // 60 fps at the native dpi: one quality step up, saved.
    EXPECT_TRUE(log.Has(eng::LogType::Log, "TryChangeReso: 60.00 dpi: 400 -> 400 msaa: 1 -> 2"));
    EXPECT_EQ(w.hub->saveData->msaa, 2);
    EXPECT_EQ(w.render->pipeline()->msaaSampleCount, 2);
    EXPECT_EQ(w.StoredRecord()["msaa"], 2);
}

// The frames on both sides of the pause add up to 210, so the expected line is the same as without
// a pause. Counting the 30 s would give t=33.500.
TEST(SystemServiceLevel, PausedTimeDoesNotCount) {
    LevelWorld w;
    LogLines log;
    w.hub->OnLevelStart(true);
    w.Frames(105);
    w.hub->OnApplicationPause(true);
    w.engine->clock().Advance(30.0);  // the app sleeps: time passes, frames do not
    // It comes after the 30 s on purpose: if it moved the start of the pause to now, the sleep
    // would count as level time.
    w.hub->OnApplicationPause(true);  // a second pause changes nothing
    w.hub->OnApplicationPause(false);
    // A repeated resume must not take the pause off a second time.
    w.hub->OnApplicationPause(false);
    w.Frames(105);
    w.hub->OnLevelEnd(true);
    EXPECT_TRUE(log.Has(eng::LogType::Log, "LevelEnd: t=3.500 avgFrameTime=16.67"));
}

TEST(SystemServiceLevel, EndWithoutEventStillAdaptsAndFailUsesItsOwnNames) {
    LevelWorld w;
    LogLines log;
    w.hub->OnLevelStart(false);
    // 60 frames of 50 ms make the 3.000 s in the log line below.
    w.Frames(60, 1.0f / 20.0f);  // 20 fps
    // Takes the dpi from 400 to 360. Passing false only holds back the event, not the adaptation.
    w.hub->OnLevelEnd(false);
    // No new start comes before it: the level's start time and frame count outlive OnLevelEnd, so
    // the same 3 s are measured again and the dpi goes from 360 to 324.
    w.hub->OnLevelFail(true);
    w.Frames(1);
    EXPECT_EQ(w.EventCount("level_start"), 0);
    EXPECT_EQ(w.EventCount("level_end"), 0);
    EXPECT_EQ(w.EventCount("ze_level_fail"), 1);
    EXPECT_TRUE(log.Has(eng::LogType::Log, "LevelFail: t=3.000 avgFrameTime=50.00"));
    // Two slow levels: 400 dpi with one sample, each below 24 fps, 10 % down each time.
    EXPECT_NEAR(w.hub->saveData->urpDpi, 400.0f * 0.9f * 0.9f, 0.01f);
}

TEST(SystemServiceLevel, HeadlessRunsDoNotAdaptByDefault) {
    LevelWorld w;
    // A second service is needed to see the default, because the fixture sets adaptResolution on
    // its own hub.
    const SystemService* fresh = w.engine->scene().CreateObject("Fresh")->AddComponent<SystemService>();
    EXPECT_FALSE(fresh->AdaptsResolution());  // the fixture's engine is headless
    w.hub->adaptResolution = false;
    w.hub->OnLevelStart(true);
    w.Frames(60);
    w.hub->OnLevelEnd(true);
    EXPECT_EQ(w.hub->saveData->msaa, 1);
}

TEST(SystemServiceLevel, AHeadlessRunCanBeToldToAdapt) {
    LevelWorld w;
    SystemService* fresh = w.engine->scene().CreateObject("Fresh")->AddComponent<SystemService>();
    fresh->adaptInHeadlessRuns = true;
    EXPECT_TRUE(fresh->AdaptsResolution());
    fresh->adaptResolution = false;  // a scene's own choice still wins
    EXPECT_FALSE(fresh->AdaptsResolution());

    // The started hub steps its quality after a smooth level.
    w.hub->adaptResolution.reset();
    // With the fixture's choice removed the headless default is back. Checking this first shows
    // that the step from 1 to 2 samples comes from adaptInHeadlessRuns alone.
    ASSERT_FALSE(w.hub->AdaptsResolution());
    w.hub->adaptInHeadlessRuns = true;
    w.hub->OnLevelStart(true);
    w.Frames(60);
    w.hub->OnLevelEnd(true);
    EXPECT_EQ(w.hub->saveData->msaa, 2);
}

// No frame lies between start and end, so an average would divide by zero. The hub reports 0
// instead, and that 0 must not pass for a very fast frame either.
TEST(SystemServiceLevel, EndInTheStartFrameReportsNoFrameTime) {
    LevelWorld w;
    w.hub->OnLevelStart(true);
    w.hub->OnLevelEnd(true);
    w.Frames(1);
    const sdk::AnalyticsRecord* end = w.Event("level_end");
    ASSERT_TRUE(end);
    EXPECT_EQ(FloatParam(*end, "avg_frame_time"), 0.0);
    EXPECT_EQ(w.hub->saveData->msaa, 1);  // nothing measured, nothing adapted
}

// One more increment would overflow a signed int, which is undefined behaviour, so the counters
// have to stay where they are.
TEST(SystemServiceLevel, AdCountersStopAtTheirLargestValue) {
    LevelWorld w;
    w.hub->saveData->interstitialCount = std::numeric_limits<int>::max();
    w.hub->saveData->rewardedCount = std::numeric_limits<int>::max();
    w.hub->OnInterstitialAdEnd();
    w.hub->OnRewardedAdEnd();
    EXPECT_EQ(w.hub->saveData->interstitialCount, std::numeric_limits<int>::max());
    EXPECT_EQ(w.hub->saveData->rewardedCount, std::numeric_limits<int>::max());
}

TEST(SystemServiceExceptions, ExceptionIsReportedWithEightTracePieces) {
    LevelWorld w;
    std::string stack;
    // The extra newline after Frame3 makes an empty line in the trace. It must be dropped, so
    // Frame4 still lands in trace4.
    for (int i = 1; i <= 20; ++i) stack += "at Frame" + std::to_string(i) + " ()\n" + (i == 3 ? "\n" : "");
    // The report's own error line is written while the exception is being raised, so it reaches
    // the log file but is not raised again: read it from the file.
    const std::string logFile = w.dir + "/log.txt";
    ASSERT_TRUE(eng::Log::SetFile(logFile));
    eng::Log::Exception("NullReferenceException", "Object reference not set", stack);
    eng::Log::SetFile("");
    w.Frames(1);

    const sdk::AnalyticsRecord* e = w.Event("ze_exception");
    ASSERT_TRUE(e);
    auto params = TextParams(*e);
    // One message and eight trace pieces.
    ASSERT_EQ(params.size(), 9u);
    EXPECT_EQ(params[0], (std::pair<std::string, std::string>{"message", "NullReferenceException: Object reference not set"}));
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(params[static_cast<size_t>(i)],
                  (std::pair<std::string, std::string>{"trace" + std::to_string(i), "at Frame" + std::to_string(i) + " ()"}));
    EXPECT_EQ(params[8].first, "trace8");
    EXPECT_EQ(params[8].second.rfind("at Frame8 ()\nat Frame9 ()\n", 0), 0u);  // the rest, cut to 99
    // Frame8 and Frame9 take 13 characters each with their newline, and Frame10 to Frame14 take 14
    // each, 96 in all. The cut therefore falls three characters into the line of Frame15.
    EXPECT_EQ(params[8].second.size(), 99u);
    std::ifstream in(logFile);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("Error\tSend Error to Firebase: NullReferenceException: Object reference not set\n"
                              "\ttrace1: at Frame1 ()\n\ttrace2: at Frame2 ()\n"),
              std::string::npos)
        << text.str();

    eng::Log::Error("an error is not an exception");
    w.Frames(1);
    EXPECT_EQ(w.EventCount("ze_exception"), 1);
}

TEST(SystemServiceExceptions, SplitStackTraceDropsEmptyPieces) {
    EXPECT_TRUE(SystemService::SplitStackTrace("").empty());
    EXPECT_EQ(SystemService::SplitStackTrace("\n\na\n\nb\n"), (std::vector<std::string>{"a", "b"}));
    // With a limit of 3 the last piece takes all that remains, inner newlines included.
    EXPECT_EQ(SystemService::SplitStackTrace("a\nb\nc\nd", 3), (std::vector<std::string>{"a", "b", "c\nd"}));
    // Empty lines are skipped before the last piece is taken, so it begins at "c" and not with
    // newlines.
    EXPECT_EQ(SystemService::SplitStackTrace("a\nb\n\n\nc\nd", 3), (std::vector<std::string>{"a", "b", "c\nd"}));
}
