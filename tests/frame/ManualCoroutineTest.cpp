// The hand-stepped routine driver: same-step nesting, numeric waits in scaled frame time, ignored
// yields, failures and the side-by-side waits.
#include "frame/ManualCoroutine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "frame/Data.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace {

using eng::Routine;
using Trace = std::vector<std::string>;

// Has no yield, so its first step is also its last. Calling a routine function only creates the
// routine; the body waits for a driver's step. The trace is held by pointer and must outlive the
// driver.
Routine Mark(Trace* trace, std::string text) {
    trace->push_back(std::move(text));
    co_return;
}

Routine NestThenWait(Trace* trace) {
    trace->push_back("start");
    co_yield Mark(trace, "child");
    trace->push_back("after child");
    co_yield nullptr;
    trace->push_back("resumed");
}

// Yields `value` once and counts how often it got past it.
template <class T>
Routine YieldOnce(T value, int* resumed) {
    co_yield value;
    ++*resumed;
}

// Advances `n` times with a yield of nothing, counting every advance.
Routine CountedSteps(int n, int* advances) {
    // Makes n + 1 advances in all, since the last one runs past the loop to the end:
    // CountedSteps(3, &a) leaves a at 4.
    for (int i = 0; i < n; ++i) {
        ++*advances;
        co_yield nullptr;
    }
    ++*advances;
}

Routine FailAfterOneStep(Trace* trace) {
    trace->push_back("failing started");
    // Yielding first puts the throw in the second step, so a driver that takes its first step in
    // the constructor is fully built and the exception comes out of MoveNext.
    co_yield nullptr;
    throw std::runtime_error("broken step");
}

Routine ParentOfFailing(Trace* trace) {
    co_yield FailAfterOneStep(trace);
    trace->push_back("parent resumed");
    co_yield nullptr;
    trace->push_back("parent ended");
}

class ManualCoroutineTest : public ::testing::Test {
protected:
    // Data::time is shared by the whole program, so it points at this engine for one test only.
    // The destructor body clears it before the engine member is destroyed, which leaves no
    // dangling pointer.
    ManualCoroutineTest() { Data::time = &engine.time; }
    ~ManualCoroutineTest() override { Data::time = nullptr; }
    // Frames of `delta` unscaled seconds; the driver steps once per frame, as owners do.
    int StepsUntil(ManualCoroutine& driver, const int& flag, float delta, int limit = 100) {
        int steps = 0;
        while (flag == 0 && steps < limit) {
            // The frame comes first so that the step reads the new frame's delta. The result is 0
            // if the flag was set beforehand; a wait that never ends returns limit instead of
            // hanging the test.
            engine.Frame(delta);
            driver.MoveNext();
            ++steps;
        }
        return steps;
    }
    eng::Engine engine;
};

TEST_F(ManualCoroutineTest, NestedRoutineThatEndsAtOnceRunsInTheSameStep) {
    Trace trace;
    // With false the constructor takes no step, so the trace stays empty; with true the first step
    // runs before the constructor returns.
    ManualCoroutine driver(NestThenWait(&trace), false);
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(driver.MoveNext());
    EXPECT_EQ(trace, (Trace{"start", "child", "after child"}));
    EXPECT_FALSE(driver.MoveNext());
    EXPECT_EQ(trace.back(), "resumed");
}

struct WaitCase {
    const char* name;
    std::function<Routine(int*)> routine;
    float delta;
    int steps;  // steps after the one in which the wait began, until the routine goes on
};

TEST_F(ManualCoroutineTest, NumericWaitsCountScaledFrameDeltas) {
    // The counts fit a wait that compares its sum with the duration before adding the delta, and
    // goes on only once the sum is larger. For 1.0 at 0.25 the constructor makes 0.25, steps 1 to
    // 4 make 0.5, 0.75, 1.0 and 1.25, and step 5 ends the wait. For -1.0 the starting sum of 0 is
    // already larger, so the routine goes on inside the constructor.
    const std::vector<WaitCase> cases = {
        {"int 0 waits one step", [](int* r) { return YieldOnce(0, r); }, 0.25f, 1},
        {"float 0 waits one step", [](int* r) { return YieldOnce(0.0f, r); }, 0.25f, 1},
        {"less than a frame waits one step", [](int* r) { return YieldOnce(0.1f, r); }, 0.25f, 1},
        {"a sum equal to the duration waits one more", [](int* r) { return YieldOnce(0.25f, r); }, 0.25f, 2},
        {"1.0 at 0.25 s waits five steps", [](int* r) { return YieldOnce(1.0f, r); }, 0.25f, 5},
        {"int 1 at 0.25 s waits five steps", [](int* r) { return YieldOnce(1, r); }, 0.25f, 5},
        {"int 2 waits two seconds", [](int* r) { return YieldOnce(2, r); }, 0.25f, 9},
        {"negative ends at once", [](int* r) { return YieldOnce(-1.0f, r); }, 0.25f, 0},
    };
    for (const auto& c : cases) {
        int resumed = 0;
        // The constructor's step counts the delta of the frame it runs in, so a frame of the
        // case's length must come before it.
        engine.Frame(c.delta);
        ManualCoroutine driver(c.routine(&resumed), true);
        EXPECT_EQ(StepsUntil(driver, resumed, c.delta), c.steps) << c.name;
        EXPECT_EQ(resumed, 1) << c.name;
    }
}

TEST_F(ManualCoroutineTest, WaitAddsTheDeltaOfTheFrameTheStepRunsIn) {
    int resumed = 0;
    engine.Frame(0.25f);
    ManualCoroutine driver(YieldOnce(0.5f, &resumed), true);  // 0.25
    engine.Frame(0.125f);
    driver.MoveNext();  // 0.375
    EXPECT_EQ(resumed, 0);
    engine.Frame(0.125f);
    driver.MoveNext();  // 0.5: still at most the duration
    EXPECT_EQ(resumed, 0);
    engine.Frame(0.125f);
    // The sum passes 0.5 in this step, but the routine goes on only in the next one.
    driver.MoveNext();  // 0.625
    EXPECT_EQ(resumed, 0);
    engine.Frame(0.3f);
    driver.MoveNext();
    EXPECT_EQ(resumed, 1);
}

// An owner that steps a new driver once more in the frame it creates it (as the end screens are
// stepped) counts that frame's delta twice: the wait ends one frame early.
TEST_F(ManualCoroutineTest, SecondStepInTheFirstFrameCountsItsDeltaTwice) {
    for (bool secondStep : {false, true}) {
        SCOPED_TRACE(secondStep ? "stepped twice" : "stepped once");
        int resumed = 0;
        engine.Frame(0.25f);
        ManualCoroutine driver(YieldOnce(1.0f, &resumed), true);
        // No frame runs between the constructor and this step, so both add the same 0.25 and the
        // sum is 0.5 before the loop. The next steps make 0.75, 1.0 and 1.25, and the fourth ends
        // the wait.
        if (secondStep) driver.MoveNext();
        EXPECT_EQ(StepsUntil(driver, resumed, 0.25f), secondStep ? 4 : 5);
    }
}

TEST_F(ManualCoroutineTest, TimeScaleZeroHoldsWaitsUntilRaised) {
    int resumed = 0;
    engine.time.timeScale = 0.0f;
    engine.Frame(0.25f);
    ManualCoroutine driver(YieldOnce(0.5f, &resumed), true);
    // The result equals the limit of 200: a delta of 0 leaves the sum at 0, so the wait outlasts
    // every step allowed.
    EXPECT_EQ(StepsUntil(driver, resumed, 0.25f, 200), 200);
    EXPECT_EQ(resumed, 0);
    engine.time.timeScale = 2.0f;  // 0.5 per step: sums 0.5 and 1.0, then the wait ends
    EXPECT_EQ(StepsUntil(driver, resumed, 0.25f), 3);
}

// The literal's type decides, not its value: the double 2.0 is passed over, where 2.0f would wait
// two seconds of game time.
Routine IgnoredYields(Trace* trace) {
    co_yield 2.0;                         // double
    co_yield std::string("text");
    co_yield 7u;                          // unsigned
    trace->push_back("went on");
    co_yield nullptr;
}

TEST_F(ManualCoroutineTest, UnsupportedYieldsContinueInTheSameStep) {
    Trace trace;
    ManualCoroutine driver(IgnoredYields(&trace), false);
    EXPECT_TRUE(driver.MoveNext());
    EXPECT_EQ(trace, Trace{"went on"});
}

// A routine yields `wait` once; both drivers must resume it after the same number of frames. The
// scheduler takes the first step inside StartCoroutine and the later ones in each frame's update;
// the hand-stepped driver takes the first in its constructor and one per frame after it.
struct SameWaitCase {
    const char* name;
    std::function<Routine(int*)> routine;
    int frames;  // frames of 0.25 s (game time at half speed) until the routine goes on
};

class Host : public eng::Component {};

TEST_F(ManualCoroutineTest, BothDriversWaitAlike) {
    bool flag = false;
    // Numeric waits must go past the duration, while clock waits end on reaching it. With 0.125 s
    // of game time per frame, float 1 sums to 1.0 at frame 7 and 1.125 at frame 8, then goes on at
    // frame 9; WaitForSeconds 1 goes on at frame 8. The realtime wait ignores the time scale and
    // needs 4 frames of 0.25 s.
    const std::vector<SameWaitCase> cases = {
        {"nothing", [](int* r) { return YieldOnce(nullptr, r); }, 1},
        {"NextFrame", [](int* r) { return YieldOnce(eng::NextFrame{}, r); }, 1},
        {"float 1: summed scaled deltas, one past the sum of 1", [](int* r) { return YieldOnce(1.0f, r); }, 9},
        {"int 1", [](int* r) { return YieldOnce(1, r); }, 9},
        {"int 0 waits one frame", [](int* r) { return YieldOnce(0, r); }, 1},
        {"WaitForSeconds 1: scaled clock", [](int* r) { return YieldOnce(eng::WaitForSeconds{1.0f}, r); }, 8},
        {"WaitForSecondsRealtime 1", [](int* r) { return YieldOnce(eng::WaitForSecondsRealtime{1.0f}, r); }, 4},
        {"WaitForFixedUpdate", [](int* r) { return YieldOnce(eng::WaitForFixedUpdate{}, r); }, 1},
        {"WaitForEndOfFrame", [](int* r) { return YieldOnce(eng::WaitForEndOfFrame{}, r); }, 1},
        {"WaitUntil, true after 3 frames",
         [&flag](int* r) { return YieldOnce(eng::WaitUntil{[&flag] { return flag; }}, r); }, 3},
    };
    engine.time.timeScale = 0.5f;
    Host* host = engine.scene().CreateObject("Host")->AddComponent<Host>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int scheduled = 0, stepped = 0;
        flag = false;
        engine.Frame(0.25f);
        // Both first steps fall in the same frame, which makes the two frame counts comparable.
        host->StartCoroutine(c.routine(&scheduled));
        ManualCoroutine driver(c.routine(&stepped), true);
        int scheduledAfter = -1, steppedAfter = -1;
        for (int frame = 1; frame <= 20 && (scheduledAfter < 0 || steppedAfter < 0); ++frame) {
            // Set before the frame, because the scheduler resumes its routine inside engine.Frame
            // and the hand-stepped driver in the MoveNext after it; both must see true in frame 3.
            flag = frame >= 3;
            engine.Frame(0.25f);
            driver.MoveNext();
            // -1 means still waiting. Only the first frame is kept, and a wait longer than 20
            // frames leaves -1 and fails the checks below.
            if (scheduledAfter < 0 && scheduled) scheduledAfter = frame;
            if (steppedAfter < 0 && stepped) steppedAfter = frame;
        }
        EXPECT_EQ(scheduledAfter, c.frames);
        EXPECT_EQ(steppedAfter, c.frames);
    }
}

TEST_F(ManualCoroutineTest, ClockWaitsHoldWhileTheirClockStands) {
    engine.time.timeScale = 0.0f;
    int scaled = 0, realtime = 0;
    engine.Frame(0.25f);
    ManualCoroutine scaledWait(YieldOnce(eng::WaitForSeconds{0.5f}, &scaled), true);
    ManualCoroutine realtimeWait(YieldOnce(eng::WaitForSecondsRealtime{0.5f}, &realtime), true);
    for (int i = 0; i < 10; ++i) {
        engine.Frame(0.25f);
        scaledWait.MoveNext();
        realtimeWait.MoveNext();
    }
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(realtime, 1);
    engine.time.timeScale = 1.0f;
    // Nothing was gained during the standstill: the full 0.5 s still has to pass, which takes two
    // frames of 0.25 s.
    EXPECT_EQ(StepsUntil(scaledWait, scaled, 0.25f), 2);
}

TEST_F(ManualCoroutineTest, DriverForNoRoutineIsEndedAtEveryStep) {
    ManualCoroutine driver(Routine{}, true);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(driver.MoveNext());
}

TEST_F(ManualCoroutineTest, EmptyYieldedRoutineCountsAsNothing) {
    auto routine = [](int* resumed) -> Routine {
        // An empty routine costs a step like a null yield, unlike a real child that ends at once
        // and lets its parent go on in the same step.
        co_yield Routine{};
        ++*resumed;
    };
    int resumed = 0;
    ManualCoroutine driver(routine(&resumed), false);
    EXPECT_TRUE(driver.MoveNext());
    EXPECT_EQ(resumed, 0);
    EXPECT_FALSE(driver.MoveNext());
    EXPECT_EQ(resumed, 1);
}

TEST_F(ManualCoroutineTest, EndedInConstructorAndStaysEnded) {
    Trace trace;
    auto routine = [](Trace* t) -> Routine {
        co_yield Mark(t, "nested");
        co_yield 2.5;  // ignored
        t->push_back("done");
    };
    ManualCoroutine driver(routine(&trace), true);
    EXPECT_EQ(trace, (Trace{"nested", "done"}));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(driver.MoveNext());
    EXPECT_EQ(trace.size(), 2u);
}

TEST_F(ManualCoroutineTest, FailureLeavesTheStackThenTheRoutineBelowResumes) {
    Trace trace;
    ManualCoroutine driver(ParentOfFailing(&trace), true);
    EXPECT_EQ(trace, Trace{"failing started"});
    // The exception goes to the caller of MoveNext, not into the parent routine, which later
    // resumes as if its child had ended normally.
    EXPECT_THROW(driver.MoveNext(), std::runtime_error);
    EXPECT_EQ(trace.size(), 1u);
    // The failed routine is still on top; this step pops it and the parent goes on at once.
    EXPECT_TRUE(driver.MoveNext());
    EXPECT_EQ(trace, (Trace{"failing started", "parent resumed"}));
    EXPECT_FALSE(driver.MoveNext());
    EXPECT_EQ(trace.back(), "parent ended");
}

TEST_F(ManualCoroutineTest, FailureOfTheOnlyRoutineEndsTheDriver) {
    Trace trace;
    ManualCoroutine driver(FailAfterOneStep(&trace), true);
    EXPECT_THROW(driver.MoveNext(), std::runtime_error);
    // No routine lies below the failed one, so the next step ends the driver without throwing
    // again.
    EXPECT_FALSE(driver.MoveNext());
    EXPECT_FALSE(driver.MoveNext());
}

Routine WaitAllOf(std::vector<Routine> routines, int* after) {
    co_yield ManualCoroutine::CoWaitAll(std::move(routines));
    ++*after;
}

TEST_F(ManualCoroutineTest, WaitAllAdvancesEachRoutineTwiceInTheFirstStep) {
    int a = 0, b = 0, after = 0;
    std::vector<Routine> routines;
    routines.push_back(CountedSteps(3, &a));  // ends at its 4th advance
    routines.push_back(CountedSteps(1, &b));  // ends at its 2nd advance
    // The step that begins the wait takes each routine through two advances, so b is finished here
    // while a still needs its 3rd and 4th. A finished routine is not advanced again, which is why
    // b stays at 2.
    ManualCoroutine driver(WaitAllOf(std::move(routines), &after), true);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(driver.MoveNext());
    EXPECT_EQ(a, 3);
    EXPECT_FALSE(driver.MoveNext());  // a ends; the wait and the caller end in the same step
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(after, 1);
}

TEST_F(ManualCoroutineTest, WaitAllOfOneStepRoutinesEndsInTheStepItBegins) {
    int a = 0, b = 0, after = 0;
    std::vector<Routine> routines;
    routines.push_back(CountedSteps(1, &a));
    routines.push_back(CountedSteps(1, &b));
    // Each routine needs two advances and gets both in the first step, so the wait costs no extra
    // step and the caller ends in the constructor.
    ManualCoroutine driver(WaitAllOf(std::move(routines), &after), true);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(driver.MoveNext());
}

Routine WaitAllDrivers(std::vector<std::shared_ptr<ManualCoroutine>> drivers, Trace* trace) {
    co_yield ManualCoroutine::CoWaitAll(std::move(drivers));
    trace->push_back("after wait");
    co_yield nullptr;
}

TEST_F(ManualCoroutineTest, WaitAllOverDriversStepsEveryDriverEveryPass) {
    int a = 0, b = 0;
    Trace trace;
    auto first = std::make_shared<ManualCoroutine>(CountedSteps(1, &a), true);   // a = 1
    auto second = std::make_shared<ManualCoroutine>(CountedSteps(3, &b), true);  // b = 1
    // Each driver was already stepped once by its own constructor, and the wait adds a single step
    // here, so the counts become 2, not 3.
    ManualCoroutine driver(WaitAllDrivers({first, second}, &trace), true);
    EXPECT_EQ(a, 2);  // ended; later passes step it again without effect
    EXPECT_EQ(b, 2);
    EXPECT_TRUE(driver.MoveNext());
    EXPECT_TRUE(trace.empty());
    // The fourth advance of b ends the last driver and the caller goes on in the same step; true
    // comes from the caller's own null yield.
    EXPECT_TRUE(driver.MoveNext());
    EXPECT_EQ(b, 4);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(trace, Trace{"after wait"});
}

TEST_F(ManualCoroutineTest, WaitAllOverDriversFailsAtAnEmptyEntry) {
    int a = 0;
    Trace trace;
    auto first = std::make_shared<ManualCoroutine>(CountedSteps(5, &a), true);
    std::vector<std::shared_ptr<ManualCoroutine>> drivers{first, nullptr};
    EXPECT_THROW(ManualCoroutine(WaitAllDrivers(std::move(drivers), &trace), true), std::invalid_argument);

    drivers = {first, nullptr};
    auto parent = [](std::vector<std::shared_ptr<ManualCoroutine>> d, Trace* t) -> Routine {
        // This yield moves the failing wait out of the constructor's step, so stepped exists when
        // the exception comes and can be stepped again.
        co_yield nullptr;
        co_yield ManualCoroutine::CoWaitAll(std::move(d));
        t->push_back("parent resumed");
    };
    ManualCoroutine stepped(parent(std::move(drivers), &trace), true);
    int before = a;
    EXPECT_THROW(stepped.MoveNext(), std::invalid_argument);
    EXPECT_EQ(a, before + 1);  // entries before the empty one were stepped
    EXPECT_FALSE(stepped.MoveNext());
    EXPECT_EQ(trace, Trace{"parent resumed"});
}

// An owner that replaces its driver from inside the routine the driver is running.
struct DriverOwner {
    std::unique_ptr<ManualCoroutine> coroutine;
    Trace trace;
};

Routine ReleaseOwnDriver(DriverOwner* owner) {
    // The constructor's step must stop here, because owner->coroutine is assigned only after the
    // constructor returns; a reset before that would release nothing.
    co_yield nullptr;
    owner->coroutine.reset();  // the running frame must survive this
    owner->trace.push_back("still running");
    // With its driver gone, the routine is not resumed past this yield, and MoveNext returns false
    // although the routine had not ended.
    co_yield nullptr;
    owner->trace.push_back("never");
}

TEST_F(ManualCoroutineTest, DriverDestroyedByItsOwnRoutineEndsTheStepSafely) {
    DriverOwner owner;
    owner.coroutine = std::make_unique<ManualCoroutine>(ReleaseOwnDriver(&owner), true);
    EXPECT_FALSE(owner.coroutine->MoveNext());
    EXPECT_EQ(owner.coroutine, nullptr);
    EXPECT_EQ(owner.trace, Trace{"still running"});
}

Routine StepsItsOwnDriver(DriverOwner* owner, bool* inner) {
    // During the constructor's step owner->coroutine is still null, so the call on itself has to
    // wait for the next step.
    co_yield nullptr;
    *inner = owner->coroutine->MoveNext();  // would resume this very frame: refused
    owner->trace.push_back("went on");
}

TEST_F(ManualCoroutineTest, SteppingADriverFromInsideItsOwnStepIsRefused) {
    DriverOwner owner;
    bool inner = false;
    owner.coroutine = std::make_unique<ManualCoroutine>(StepsItsOwnDriver(&owner, &inner), true);
    int errors = eng::Log::Count(eng::LogType::Error);
    EXPECT_FALSE(owner.coroutine->MoveNext());
    // The refused step reports true, as for a driver that has not ended, and logs one error. The
    // outer step is not disturbed: it runs the routine to its end and returns false.
    EXPECT_TRUE(inner);
    EXPECT_EQ(eng::Log::Count(eng::LogType::Error), errors + 1);
    EXPECT_EQ(owner.trace, Trace{"went on"});
}

}  // namespace
