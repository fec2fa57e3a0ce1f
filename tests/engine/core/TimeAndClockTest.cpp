// Frame timing (delta cap, time scale, fixed steps) and the simulated clock of headless runs.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace {

TEST(TimeTest, ScaledDeltaIsCappedAndScaled) {
    eng::Engine engine;
    engine.Frame(5.0f);  // a long stall
    EXPECT_FLOAT_EQ(engine.time.unscaledDeltaTime(), 5.0f);
    EXPECT_FLOAT_EQ(engine.time.deltaTime(), engine.time.maximumDeltaTime);

    engine.time.timeScale = 0.5f;
    engine.Frame(0.1f);
    EXPECT_FLOAT_EQ(engine.time.deltaTime(), 0.05f);
    EXPECT_NEAR(engine.time.time(), 1.0 / 3.0 + 0.05, 1e-6);
    EXPECT_NEAR(engine.time.unscaledTime(), 5.1, 1e-6);
    EXPECT_EQ(engine.frameCount(), 2);

    engine.Frame(-1.0f);  // a clock that went backwards counts as no time
    EXPECT_EQ(engine.time.deltaTime(), 0.0f);
}

TEST(TimeTest, HeadlessFrameUsesTheFixedFrameStep) {
    eng::EngineOptions options;
    options.frameStep = 0.125f;
    eng::Engine engine(options);
    engine.Frame();
    EXPECT_FLOAT_EQ(engine.time.unscaledDeltaTime(), 0.125f);
}

class StepProbe : public eng::Component {
public:
    std::vector<float> deltas;
    void FixedUpdate() override { deltas.push_back(engine().time.deltaTime()); }
};

TEST(TimeTest, FixedStepsFollowTheAccumulatedScaledTime) {
    eng::Engine engine;
    engine.time.fixedDeltaTime = 0.02f;
    auto* probe = engine.scene().CreateObject("Probe")->AddComponent<StepProbe>();
    engine.Frame(0.02f);  // Start runs in this frame's update, so no FixedUpdate yet
    probe->deltas.clear();

    engine.Frame(0.1f);
    EXPECT_EQ(engine.lastFixedSteps(), 5);
    engine.Frame(1.0f);  // capped: no more steps than a maximum-length frame needs
    EXPECT_LE(engine.lastFixedSteps(), static_cast<int>(engine.time.maximumDeltaTime / 0.02f) + 1);

    // At half speed a step still covers one fixed step of game time, so game time, fixed time
    // and the deltas seen in FixedUpdate agree.
    eng::Engine slow;
    slow.time.fixedDeltaTime = 0.02f;
    slow.time.timeScale = 0.5f;
    auto* slowProbe = slow.scene().CreateObject("Probe")->AddComponent<StepProbe>();
    for (int i = 0; i < 40; ++i) slow.Frame(0.04f);
    ASSERT_FALSE(slowProbe->deltas.empty());
    for (float d : slowProbe->deltas) ASSERT_FLOAT_EQ(d, 0.02f);
    EXPECT_NEAR(slow.time.fixedTime(), slow.time.time(), 0.021);
}

TEST(ClockTest, SimulatedClockAdvancesWithUnscaledFrameTime) {
    eng::EngineOptions options;
    options.clockStartUtc = 1700000000.0;
    eng::Engine engine(options);
    EXPECT_EQ(engine.clock().UtcIso8601(), "2023-11-14T22:13:20.000Z");
    engine.time.timeScale = 0.0f;  // paused game time does not stop the wall clock
    for (int i = 0; i < 120; ++i) engine.Frame(0.25f);
    EXPECT_DOUBLE_EQ(engine.clock().UtcNow(), 1700000030.0);
    EXPECT_DOUBLE_EQ(engine.clock().Realtime(), 30.0);
    EXPECT_EQ(engine.time.time(), 0.0);
}

TEST(ClockTest, IsoFormatKeepsMilliseconds) {
    EXPECT_EQ(eng::FormatIso8601(0.25), "1970-01-01T00:00:00.250Z");
    EXPECT_EQ(eng::FormatIso8601(951782400.5), "2000-02-29T00:00:00.500Z");
}

TEST(ClockTest, SimulatedClockStartsAtTheRealTimeByDefault) {
    eng::SimulatedClock clock;
    eng::RealClock real;
    EXPECT_NEAR(clock.UtcNow(), real.UtcNow(), 5.0);
    clock.Advance(-3.0);  // never goes back
    EXPECT_EQ(clock.Realtime(), 0.0);
}

}  // namespace
