// The engine's small services: the log and its message event, seeded random numbers, signals that
// disconnect themselves, and which engine is the running one.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Signal.h"

namespace {

TEST(LogTest, EveryMessageIsRaisedWithTextStackAndKind) {
    std::vector<eng::LogMessage> got;
    {
        // The connection disconnects when it leaves this block, so the line logged after the block
        // is not recorded and the count stays at 4.
        auto conn = eng::Log::messageReceived().Connect([&](const eng::LogMessage& m) { got.push_back(m); });
        eng::Log::Info("[Test.Info] hello");
        eng::Log::Warning("careful");
        eng::Log::Error("broken");
        eng::Log::Exception(std::runtime_error("boom"), "Test.Where");
    }
    eng::Log::Info("after disconnect");
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].condition, "[Test.Info] hello");
    EXPECT_EQ(got[0].type, eng::LogType::Log);
    EXPECT_EQ(got[1].type, eng::LogType::Warning);
    EXPECT_EQ(got[2].type, eng::LogType::Error);
    EXPECT_EQ(got[3].type, eng::LogType::Exception);
    // The condition joins the exception's type name and its what() text; the second argument of
    // Exception arrives as the stack trace.
    EXPECT_EQ(got[3].condition, "std::runtime_error: boom");
    EXPECT_EQ(got[3].stackTrace, "Test.Where");
}

TEST(LogTest, HandlerThatLogsIsNotCalledAgainForItsOwnLine) {
    int calls = 0;
    // The warning is logged while the message is still being raised. If it were raised to this
    // handler too, each call would cause another without end.
    auto conn = eng::Log::messageReceived().Connect([&](const eng::LogMessage&) {
        ++calls;
        eng::Log::Warning("logged by a handler");
    });
    eng::Log::Info("once");
    EXPECT_EQ(calls, 1);
}

TEST(SignalTest, ConnectingAndDisconnectingDuringARaiseIsSafe) {
    eng::Signal<int> signal;
    std::vector<int> got;
    eng::Connection second;
    eng::Connection first = signal.Connect([&](int v) {
        got.push_back(v);
        second = signal.Connect([&](int w) { got.push_back(w * 10); });  // waits for the next raise
        first.Disconnect();
    });
    signal(1);
    signal(2);
    // The first raise records 1, connects the second handler and disconnects the first from inside
    // its own call. The second raise then reaches only the new handler, which records 2 * 10 = 20.
    EXPECT_EQ(got, (std::vector<int>{1, 20}));
    EXPECT_EQ(signal.Count(), 1u);
}

TEST(RandomTest, SameSeedSameSequenceAndValuesInRange) {
    eng::Random a(42), b(42), c(43);
    std::vector<uint32_t> first, second;
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        first.push_back(a.NextUInt());
        second.push_back(b.NextUInt());
        // One differing draw in the 100 is enough, as two seeds may still agree on a single value.
        differs |= first.back() != c.NextUInt();
    }
    EXPECT_EQ(first, second);
    EXPECT_TRUE(differs);
    a.InitState(42);
    EXPECT_EQ(a.NextUInt(), first[0]);

    for (int i = 0; i < 1000; ++i) {
        float v = a.Value();
        ASSERT_TRUE(v >= 0.0f && v <= 1.0f);
        int r = a.Range(-3, 4);
        // The upper bound is excluded for integers, so the results run from -3 to 3. Value() above
        // may return 1 itself.
        ASSERT_TRUE(r >= -3 && r < 4);
        ASSERT_LE(a.InsideUnitCircle().SqrMagnitude(), 1.0001f);
    }
    // An empty range returns its lower bound.
    EXPECT_EQ(a.Range(5, 5), 5);

    eng::EngineOptions options;
    options.seed = 7;
    eng::Engine e1(options);
    uint32_t fromFirst = e1.random.NextUInt();
    // The first engine is still alive and has already drawn a number, so an equal first draw shows
    // that each engine has its own generator started from the seed.
    eng::Engine e2(options);
    EXPECT_EQ(e2.random.NextUInt(), fromFirst);
}

}  // namespace

namespace {

// Records the phases it is stepped in; one of them adds more systems while the engine walks them
// (as Physics2D::Of does on first use).
struct PhaseProbe : eng::EngineSystem {
    PhaseProbe(eng::Engine& e, int order, std::vector<std::string>& log, std::string name)
        : engine(e), order(order), log(log), name(std::move(name)) {}
    int Order() const override { return order; }
    void UiEvents() override {
        log.push_back(name + ".UiEvents");
        if (addDuringUiEvents) {
            addDuringUiEvents = false;
            // Orders -10 to -3 all come before A's 0. Adding eight systems ahead of the one being
            // stepped would upset a walk that relied on positions in a changing list.
            for (int i = 0; i < 8; ++i) engine.AddSystem<Added>(-10 + i);
        }
    }
    void Render() override { log.push_back(name + ".Render"); }

    struct Added : eng::EngineSystem {
        explicit Added(int order) : order(order) {}
        int Order() const override { return order; }
        void UiEvents() override { ++uiEvents; }
        void Render() override { ++renders; }
        // These counters are used instead of the shared log, so the added systems leave the log's
        // order and length alone.
        int order, uiEvents = 0, renders = 0;
    };

    eng::Engine& engine;
    int order;
    std::vector<std::string>& log;
    std::string name;
    bool addDuringUiEvents = false;
};

}  // namespace

TEST(EngineTest, SystemsAddedDuringAFrameJoinFromTheNextPhase) {
    std::vector<std::string> log;
    eng::Engine engine;
    auto& adder = engine.AddSystem<PhaseProbe>(engine, 0, log, "A");
    engine.AddSystem<PhaseProbe>(engine, 5, log, "Z");
    adder.addDuringUiEvents = true;
    engine.Frame();
    // Z must still be stepped exactly once after A has added systems in front of both.
    EXPECT_EQ(log, (std::vector<std::string>{"A.UiEvents", "Z.UiEvents", "A.Render", "Z.Render"}));
    auto* added = engine.GetSystem<PhaseProbe::Added>();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->uiEvents, 0);  // added in the middle of that phase
    EXPECT_EQ(added->renders, 1);
    engine.Frame();
    EXPECT_EQ(added->uiEvents, 1);
    // Two frames with two probes and two phases give 2 * 2 * 2 = 8 lines, so no probe was skipped
    // or repeated.
    EXPECT_EQ(log.size(), 8u);
}
