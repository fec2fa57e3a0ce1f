// The engine's own routine scheduler (Component::StartCoroutine): when routines resume, nesting,
// engine waits, stopping with their component, and failures.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace {

using eng::Routine;

// Adds nothing to Component, so what the tests see comes from the engine's own routine handling.
class Host : public eng::Component {};

class SchedulerTest : public ::testing::Test {
protected:
    // The engine member is built before this body runs, so its scene can already create objects.
    // The scene holds the object; host is only a plain pointer and must not be used once that
    // object is destroyed.
    SchedulerTest() { host = engine.scene().CreateObject("Host")->AddComponent<Host>(); }
    eng::Engine engine;
    Host* host = nullptr;
};

// Adds one per resume and never ends by itself, so *steps equals the number of times it ran, and
// only a stop removes it from the scheduler.
Routine CountFrames(int* steps) {
    for (;;) {
        ++*steps;
        co_yield nullptr;
    }
}

TEST_F(SchedulerTest, FirstStepRunsInsideStartCoroutineThenOncePerFrame) {
    int steps = 0;
    EXPECT_NE(host->StartCoroutine(CountFrames(&steps)), 0u);
    EXPECT_EQ(steps, 1);
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(steps, 3);
}

Routine WaitSeconds(float seconds, int* done) {
    co_yield eng::WaitForSeconds{seconds};
    ++*done;
}

TEST_F(SchedulerTest, WaitForSecondsCountsScaledTime) {
    int done = 0;
    engine.time.timeScale = 0.5f;
    engine.Frame(0.25f);
    host->StartCoroutine(WaitSeconds(1.0f, &done));
    int frames = 0;
    // The wait of 1 s takes 1.0 / 0.125 = 8 frames, and these values are exact in binary, so the
    // count can be compared exactly. The bound of 100 turns a wait that never ends into a failure
    // instead of a hang.
    while (!done && frames < 100) {
        engine.Frame(0.25f);  // 0.125 s of game time each
        ++frames;
    }
    EXPECT_EQ(frames, 8);
}

// Child and Parent append one digit per stage (log * 10 + digit), so the number spells the order
// in which they ran.
Routine Child(int* log) {
    *log = *log * 10 + 2;
    co_yield nullptr;
    *log = *log * 10 + 3;
}
Routine Parent(int* log) {
    *log = *log * 10 + 1;
    co_yield Child(log);
    *log = *log * 10 + 4;  // in the same step as the child's end
    co_yield eng::NextFrame{};
    *log = *log * 10 + 5;
}

TEST_F(SchedulerTest, NestedRoutineResumesItsParentInTheSameStep) {
    int log = 0;
    host->StartCoroutine(Parent(&log));
    // Starting the parent also runs the child's first step: 0 becomes 1, then 12. The next frame
    // appends 3 as the child ends and 4 as the parent goes on.
    EXPECT_EQ(log, 12);
    engine.Frame();
    EXPECT_EQ(log, 1234);
    engine.Frame();
    EXPECT_EQ(log, 12345);
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

TEST_F(SchedulerTest, RoutinesStopWhenTheirComponentIsDisabledDeactivatedOrDestroyed) {
    int steps = 0;
    host->StartCoroutine(CountFrames(&steps));
    host->SetEnabled(false);
    host->SetEnabled(true);  // stopped routines do not come back
    engine.Frame();
    EXPECT_EQ(steps, 1);

    host->StartCoroutine(CountFrames(&steps));
    host->sceneObject()->SetActive(false);
    host->sceneObject()->SetActive(true);
    engine.Frame();
    EXPECT_EQ(steps, 2);

    // The start brings steps from 2 to 3 and the frame after Destroy to 4; the second frame adds
    // nothing. From then on host points to a destroyed component.
    host->StartCoroutine(CountFrames(&steps));
    engine.scene().Destroy(host->sceneObject());
    engine.Frame();  // still alive in this frame's update
    engine.Frame();
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

TEST_F(SchedulerTest, StopCoroutineStopsOnlyThatRoutine) {
    int a = 0, b = 0;
    eng::RoutineId first = host->StartCoroutine(CountFrames(&a));
    host->StartCoroutine(CountFrames(&b));
    host->StopCoroutine(first);
    engine.Frame();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    host->StopAllCoroutines();
    engine.Frame();
    EXPECT_EQ(b, 2);
}

TEST_F(SchedulerTest, InactiveComponentCannotStartARoutine) {
    int steps = 0;
    host->SetEnabled(false);
    // An id of 0 means nothing was started. Calling CountFrames only creates the routine; steps
    // staying 0 shows that its body has not run at all.
    EXPECT_EQ(host->StartCoroutine(CountFrames(&steps)), 0u);
    EXPECT_EQ(steps, 0);
}

Routine Failing() {
    co_yield nullptr;
    throw std::runtime_error("broken routine");
}
Routine ParentOfFailing(int* resumed) {
    co_yield Failing();
    ++*resumed;
}

TEST_F(SchedulerTest, FailingRoutineIsLoggedAndItsParentResumesAtTheNextStep) {
    std::vector<eng::LogMessage> messages;
    auto conn = eng::Log::messageReceived().Connect([&](const eng::LogMessage& m) { messages.push_back(m); });
    int resumed = 0;
    host->StartCoroutine(ParentOfFailing(&resumed));
    // The child throws in this frame. Unlike a child that ends normally, it does not resume its
    // parent in the same step, so resumed stays 0 until the next frame.
    engine.Frame();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].type, eng::LogType::Exception);
    EXPECT_NE(messages[0].condition.find("broken routine"), std::string::npos);
    EXPECT_EQ(resumed, 0);
    engine.Frame();
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

Routine WaitUntilFlag(const bool* flag, int* done) {
    // The lambda copies the pointer, not the flag, so it sees later changes; the flag must outlive
    // the wait.
    co_yield eng::WaitUntil{[flag] { return *flag; }};
    ++*done;
}

TEST_F(SchedulerTest, WaitUntilResumesWhenThePredicateTurnsTrue) {
    bool flag = false;
    int done = 0;
    host->StartCoroutine(WaitUntilFlag(&flag, &done));
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(done, 0);
    flag = true;
    engine.Frame();
    EXPECT_EQ(done, 1);
}

Routine WaitRealtime(float seconds, int* done) {
    co_yield eng::WaitForSecondsRealtime{seconds};
    ++*done;
}

TEST_F(SchedulerTest, RealtimeWaitIgnoresTheTimeScale) {
    int scaled = 0, realtime = 0;
    engine.time.timeScale = 0.0f;
    host->StartCoroutine(WaitSeconds(0.5f, &scaled));
    host->StartCoroutine(WaitRealtime(0.5f, &realtime));
    // Four frames make 1 s of unscaled time, twice the wait, while game time stands still at scale
    // 0.
    for (int i = 0; i < 4; ++i) engine.Frame(0.25f);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(realtime, 1);
}

}  // namespace
