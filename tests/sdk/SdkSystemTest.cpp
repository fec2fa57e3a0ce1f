/*
 * Runs the SDK system inside an engine, where engine.Frame() both moves the clock and delivers the
 * answers. Report lines are stamped with that clock and land in the folder given to the system.
 * Find gives the system while an engine has one and null otherwise.
 */
#include "sdk/SdkSystem.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "sdk/SdkTestSupport.h"

namespace {

eng::EngineOptions Options() {
    eng::EngineOptions o;
    o.clockStartUtc = 1000.0;
    return o;
}

TEST(SdkSystem, DeliversAnswersOnTheMainThreadAFewFramesLater) {
    sdktest::TempFolder folder;
    eng::Engine engine(Options());
    auto& sdks = engine.AddSystem<sdk::SdkSystem>(engine, sdk::SdkConfig{}, folder.path());
    ASSERT_EQ(sdk::SdkSystem::Find(), &sdks);

    int64_t answeredInFrame = -1;
    std::thread::id answeredOn;
    sdks.analytics().CheckAndFixDependenciesAsync([&](sdk::DependencyStatus) {
        answeredInFrame = engine.frameCount();
        answeredOn = std::this_thread::get_id();
    });
    for (int i = 0; i < 5; ++i) engine.Frame();
    // The frame number rests on the default analytics latency, which SdkConfig{} leaves in place.
    EXPECT_EQ(answeredInFrame, 3);
    EXPECT_TRUE(answeredOn == std::this_thread::get_id());
}

TEST(SdkSystem, ReportLinesCarryTheEngineClockAndGoToTheDataFolder) {
    sdktest::TempFolder folder;
    eng::Engine engine(Options());
    auto& sdks = engine.AddSystem<sdk::SdkSystem>(engine, sdk::SdkConfig{}, folder.path());
    for (int i = 0; i < 60; ++i) engine.Frame();  // one simulated second
    sdks.analytics().LogEvent("level_start");
    sdks.crashReport().RecordException(std::runtime_error("save failed"));

    auto a = sdktest::ReadJsonLines(folder.File("analytics.jsonl"));
    ASSERT_EQ(a.size(), 1u);
    // 60 frames add one second to the start at 1000.0, giving 1001.0. As a date that is 16 minutes
    // and 41 seconds after the epoch, the time expected below.
    EXPECT_NEAR(a[0]["utc"].get<double>(), 1001.0, 1e-3);
    auto c = sdktest::ReadJsonLines(folder.File("crash_reports.jsonl"));
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0]["call"], "RecordException");
    EXPECT_EQ(c[0]["type"], "std::runtime_error");
    EXPECT_EQ(c[0]["message"], "save failed");
    EXPECT_EQ(c[0]["time"], "1970-01-01T00:16:41.000Z");
}

TEST(SdkSystem, NoSystemMeansFindGivesNull) {
    eng::Engine engine(Options());
    EXPECT_EQ(sdk::SdkSystem::Find(), nullptr);
}

}  // namespace
