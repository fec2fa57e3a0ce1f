// The vibrator's interval check and error handling, the hub's gate, and the desktop bridge.
#include <stdexcept>

#include "HubWorld.h"
#include "service/Vibration.h"
#include "service/Vibrator.h"

using namespace hubtest;
using Zelto::HyperCasual::Vibrator;

namespace {

// A vibrator whose device calls are recorded instead of made.
struct RecordingVibrator {
    Vibrator vibrator;
    std::vector<int64_t> calls;
    int defaults = 0;
    RecordingVibrator() {
        // The first callback takes timed vibrations in milliseconds, the second the platform's
        // default one. Both capture this, so a RecordingVibrator must stay where it was built.
        vibrator.SetDevice([this](int64_t ms) { calls.push_back(ms); }, [this] { ++defaults; });
    }
};

}  // namespace

// The interval is measured from the last request that passed. The strong request comes 0.025 s
// after the dropped one but 0.125 s after the first, and passes; if dropped requests restarted the
// interval it would be lost. Weak is 5 ms and strong 100 ms, while the default goes to its own
// callback.
TEST(Vibrator, RequestsCloserThanTheIntervalAreDropped) {
    eng::Engine engine;
    RecordingVibrator r;
    // The vibrator reads the engine's clock, so engine.Frame moves its time and the test needs no
    // real waiting.
    r.vibrator.SetClock(&engine.clock());
    r.vibrator.VibrateWeak();  // the first request always passes
    engine.Frame(0.1f);
    r.vibrator.VibrateWeak();  // 0.1 s later: dropped
    engine.Frame(0.025f);
    r.vibrator.VibrateStrong();  // 0.125 s after the first: passes
    engine.Frame(0.2f);
    r.vibrator.VibrateDefault();
    EXPECT_EQ(r.calls, (std::vector<int64_t>{5, 100}));
    EXPECT_EQ(r.defaults, 1);
}

TEST(Vibrator, PlatformErrorsAreLoggedAndHandedToOnError) {
    eng::Engine engine;
    Vibrator v;
    v.SetClock(&engine.clock());
    v.SetDevice([](int64_t) { throw std::runtime_error("vibrator service gone"); }, {});
    std::string seen;
    v.SetOnError([&](const std::exception& e) { seen = e.what(); });
    LogLines log;
    // The device's exception ends inside the vibrator, so a failing vibration cannot break the
    // game code that asked for it.
    EXPECT_NO_THROW(v.VibrateWeak());
    EXPECT_EQ(seen, "vibrator service gone");
    EXPECT_TRUE(log.Has(eng::LogType::Exception, "vibrator service gone"));
}

TEST(Vibrator, HubSwitchOffLeavesTheIntervalClockAlone) {
    HubWorld w;
    w.Start();
    // This is the shared instance that the hub also uses, so changes made here outlast the test.
    Vibrator& v = Vibrator::Instance();
    std::vector<int64_t> calls;
    v.SetDevice([&](int64_t ms) { calls.push_back(ms); }, {});
    // The lowest double stands for "not fired yet": the interval has passed at whatever time the
    // clock shows. It also makes a change by the two gated requests visible.
    v.SetLastFireTime(std::numeric_limits<double>::lowest());

    w.hub->SetEnableVibration(false);
    w.hub->VibrateWeak();
    w.hub->VibrateStrong();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(v.lastFireTime(), std::numeric_limits<double>::lowest());

    w.hub->SetEnableVibration(true);
    w.hub->VibrateStrong();
    EXPECT_EQ(calls, (std::vector<int64_t>{100}));
    // The callback refers to the local calls vector. Left on the shared instance, it would write
    // to a dead object at the next vibration.
    v.SetDevice({}, {});
}

TEST(Vibration, DesktopHasNoPhoneVibrator) {
    EXPECT_FALSE(Vibration::IsOnMobile());
    EXPECT_FALSE(Vibration::HasVibrator());
    Vibration::Vibrate(int64_t{50});  // no service installed: nothing happens
    Vibration::Cancel();
    EXPECT_FALSE(Vibrator().Enabled());
}
