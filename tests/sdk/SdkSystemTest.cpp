#include "sdk/SdkSystem.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/platform/Platform.h"
#include "sdk/AudioAdNetworks.h"
#include "sdk/SdkTestSupport.h"

namespace {

// The start time is fixed, so time stamps in the reports can be compared with constants instead of
// the real clock.
eng::EngineOptions Options() {
    eng::EngineOptions o;
    o.clockStartUtc = 1000.0;
    return o;
}

TEST(SdkSystem, DeliversAnswersOnTheMainThreadAFewFramesLater) {
    sdktest::TempFolder folder;
    eng::Engine engine(Options());
    auto& sdks = engine.AddSystem<sdk::SdkSystem>(engine, sdk::SdkConfig{}, folder.path());
    ASSERT_EQ(engine.GetSystem<sdk::SdkSystem>(), &sdks);

    // Stays -1 if no answer arrives, which tells a missing answer from one in the wrong frame.
    int64_t answeredInFrame = -1;
    std::thread::id answeredOn;
    sdks.analytics().CheckAndFixDependenciesAsync([&](sdk::DependencyStatus) {
        answeredInFrame = engine.frameCount();
        answeredOn = std::this_thread::get_id();
    });
    // Two frames more than the expected answer in frame 3, so a slightly late answer shows its own
    // number.
    for (int i = 0; i < 5; ++i) engine.Frame();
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

    // The engine is still alive here, so each report line must reach the file when the call is
    // made, not when the SDKs shut down.
    auto a = sdktest::ReadJsonLines(folder.File("analytics.jsonl"));
    ASSERT_EQ(a.size(), 1u);
    EXPECT_NEAR(a[0]["utc"].get<double>(), 1001.0, 1e-3);
    auto c = sdktest::ReadJsonLines(folder.File("crash_reports.jsonl"));
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0]["call"], "RecordException");
    EXPECT_EQ(c[0]["type"], "std::runtime_error");
    EXPECT_EQ(c[0]["message"], "save failed");
    // 1000 s at the start plus 1 s of frames is 1001 s after the epoch: 16 minutes and 41 seconds.
    EXPECT_EQ(c[0]["time"], "1970-01-01T00:16:41.000Z");
}

// Each engine's SDKs read the network of that engine's platform, not of the engine made last.
TEST(SdkSystem, TheStandInsAskTheirOwnEnginesPlatformForTheNetwork) {
    sdktest::TempFolder folder;
    auto addPlatform = [&](eng::Engine& engine, bool offline, const char* dir) {
        eng::PlatformOptions o;
        o.dataDir = folder.File(dir);
        o.offline = offline;
        // Both platforms get the same probe, which reports a working network, so the offline flag
        // is what sets them apart.
        o.reachabilityProbe = [] { return eng::Reachability::ReachableViaLocalAreaNetwork; };
        engine.AddSystem<eng::Platform>(engine, std::move(o));
    };
    // Full fill rates and zero waiting times remove the other reasons for having no ad: if the
    // online platform were asked, both loads could succeed.
    sdk::SdkConfig config;
    config.mediation.initDelayFrames = 1;
    config.mediation.interstitial.fillRate = 1.0;
    config.mediation.interstitial.loadSeconds = 0.0;
    config.audioAds.odeeo.initLatencyFrames = 1;
    config.audioAds.odeeo.firstFillSeconds = 0.0;
    config.audioAds.odeeo.fillRate = 1.0;
    eng::Engine offline(Options());
    addPlatform(offline, true, "a");
    auto& sdks = offline.AddSystem<sdk::SdkSystem>(offline, config, "");
    // Shares the dispatcher that belongs to sdks, so sdks has to be added first.
    auto& networks = offline.AddSystem<sdk::AudioAdNetworks>(offline, config.audioAds, sdks.dispatcher(), 1u);
    eng::Engine online(Options());  // made last: the global look-up would find this one
    addPlatform(online, false, "b");

    // The systems' own steps, not offline.Frame(): a frame would make its engine the current one.
    auto steps = [&](int n) {
        for (int i = 0; i < n; ++i) {
            sdks.CollectEvents();
            networks.CollectEvents();
        }
    };
    std::string failure;
    eng::Connection c = sdks.mediation().interstitial.onAdLoadFailed.Connect(
        [&](const std::string&, const sdk::ErrorInfo& e) { failure = e.message; });
    sdks.mediation().InitializeSdk();
    networks.odeeo().CreateAudioIconAd("p");
    networks.odeeo().Initialize("key");
    // Initialisation takes one step in this config; five leave room for it to finish before the
    // load is requested.
    steps(5);
    sdks.mediation().LoadInterstitial("u");
    steps(5);
    EXPECT_EQ(failure, "No network connection");
    EXPECT_FALSE(networks.odeeo().IsAdAvailable("p"));
}

}  // namespace
