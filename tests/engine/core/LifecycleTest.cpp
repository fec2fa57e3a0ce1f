// The frame order of the engine and the component life cycle: callbacks in their phases,
// activation, and deferred destroys.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "CallbackRecorder.h"

namespace {

using coretest::CallbackRecorder;
using coretest::Trace;
using eng::Routine;

class LifecycleTest : public ::testing::Test {
protected:
    LifecycleTest() {
        // Tests pass the same 0.02 to Frame, so each such frame holds one fixed step and the
        // expected traces can be written out exactly.
        engine.time.fixedDeltaTime = 0.02f;
        CallbackRecorder::sink = &trace;
    }
    // This body runs before the members are destroyed, so callbacks raised while the engine tears
    // down its scene are no longer recorded.
    ~LifecycleTest() override { CallbackRecorder::sink = nullptr; }

    CallbackRecorder* Make(const char* name, eng::SceneObject* parent = nullptr) {
        return scene().CreateObject(name, parent)->AddComponent<CallbackRecorder>();
    }
    eng::Scene& scene() { return engine.scene(); }
    // Empties the trace as it returns it, so each comparison covers only what happened since the
    // last call.
    Trace Take() { return std::exchange(trace, {}); }

    // Declared before the engine and so destroyed after it, because systems and handlers inside
    // the engine keep pointers to it.
    Trace trace;
    eng::Engine engine;
};

// Each line names the phase in which the routine is expected to resume, so its place in the trace
// shows when each kind of wait ends. The trace is passed as a pointer because the routine goes on
// running over several frames.
Routine PhaseProbe(Trace* trace) {
    trace->push_back("routine.first step");
    co_yield eng::WaitForEndOfFrame{};
    trace->push_back("routine.end of frame");
    co_yield eng::WaitForFixedUpdate{};
    trace->push_back("routine.fixed update");
    co_yield nullptr;
    trace->push_back("routine.update");
}

TEST_F(LifecycleTest, OneFrameRunsItsPhasesInTheDocumentedOrder) {
    engine.AddSystem<coretest::RecordingSystem>(&trace);
    auto conn = engine.endOfFrame().Connect([this] { trace.push_back("endOfFrame"); });
    CallbackRecorder* a = Make("A");
    // Both callbacks run inside AddComponent, before any frame.
    EXPECT_EQ(Take(), (Trace{"A.Awake", "A.OnEnable"}));

    engine.Frame(0.02f);  // one fixed step; A has not started yet, so no FixedUpdate
    EXPECT_EQ(Take(), (Trace{"CollectEvents", "FixedStep", "AfterFixedStep", "UiEvents", "A.Start", "A.Update",
                             "A.LateUpdate", "Render", "EndOfFrame", "endOfFrame"}));

    a->onUpdate = [this](CallbackRecorder& self) {
        self.onUpdate = nullptr;
        self.StartCoroutine(PhaseProbe(&trace));
        scene().Destroy(self.sceneObject()->scene()->Find("B"));
    };
    Make("B");
    Take();
    engine.Frame(0.02f);
    // B is new, so it gets Start but no FixedUpdate. A's Update requests its destruction, yet B
    // still runs Update and LateUpdate; OnDisable and OnDestroy come after the endOfFrame signal.
    // The routine takes its first step inside StartCoroutine, in the middle of A's Update.
    EXPECT_EQ(Take(), (Trace{"CollectEvents", "FixedStep", "A.FixedUpdate", "AfterFixedStep", "UiEvents",
                             "B.Start", "A.Update", "routine.first step", "B.Update", "A.LateUpdate",
                             "B.LateUpdate", "Render", "routine.end of frame", "EndOfFrame", "endOfFrame",
                             "B.OnDisable", "B.OnDestroy"}));

    engine.Frame(0.02f);
    EXPECT_EQ(Take(), (Trace{"CollectEvents", "FixedStep", "A.FixedUpdate", "AfterFixedStep",
                             "routine.fixed update", "UiEvents", "A.Update", "A.LateUpdate", "Render",
                             "EndOfFrame", "endOfFrame"}));
    // The routine yielded null during the previous frame's fixed step, but that frame's Update did
    // not resume it. It continues here, after A.Update, and having finished it leaves the
    // scheduler.
    engine.Frame(0.02f);
    EXPECT_NE(std::find(trace.begin(), trace.end(), "routine.update"), trace.end());
    EXPECT_LT(std::find(trace.begin(), trace.end(), "A.Update"), std::find(trace.begin(), trace.end(), "routine.update"));
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeAndReactivatingEnablesIt) {
    CallbackRecorder* parent = Make("P");
    CallbackRecorder* child = Make("C", parent->sceneObject());
    engine.Frame(0.02f);
    Take();

    parent->sceneObject()->SetActive(false);
    // The parent is told before its child, and only the child's state within the hierarchy
    // changes: its own active flag stays true.
    EXPECT_EQ(Take(), (Trace{"P.OnDisable", "C.OnDisable"}));
    EXPECT_TRUE(child->sceneObject()->activeSelf());
    EXPECT_FALSE(child->sceneObject()->activeInHierarchy());
    EXPECT_FALSE(child->isActiveAndEnabled());
    engine.Frame(0.02f);
    EXPECT_TRUE(Take().empty());

    // A child deactivated on its own stays off when the parent comes back.
    child->sceneObject()->SetActive(false);
    // The child was already off through its parent, so clearing its own flag raises no callback.
    EXPECT_TRUE(Take().empty());
    parent->sceneObject()->SetActive(true);
    EXPECT_EQ(Take(), Trace{"P.OnEnable"});
    child->sceneObject()->SetActive(true);
    EXPECT_EQ(Take(), Trace{"C.OnEnable"});
}

TEST_F(LifecycleTest, AwakeRunsOnlyWhenTheObjectIsFirstActive) {
    eng::SceneObject* root = scene().CreateObject("Root");
    root->SetActive(false);
    eng::SceneObject* obj = scene().CreateObject("X", root);
    auto* rec = obj->AddComponent<CallbackRecorder>();
    engine.Frame(0.02f);
    // The component sits under an inactive parent, so even Awake waits, and frames pass without
    // any callback.
    EXPECT_TRUE(Take().empty());

    root->SetActive(true);
    EXPECT_EQ(Take(), (Trace{"X.Awake", "X.OnEnable"}));
    engine.Frame(0.02f);
    // There is no FixedUpdate because the fixed step comes before Start in the frame.
    EXPECT_EQ(Take(), (Trace{"X.Start", "X.Update", "X.LateUpdate"}));

    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(Take(), (Trace{"X.OnDisable", "X.OnEnable"}));  // no second Awake
    rec->SetEnabled(false);
    engine.Frame(0.02f);
    // OnDisable comes from SetEnabled itself; the frame adds nothing for a disabled component.
    EXPECT_EQ(Take(), Trace{"X.OnDisable"});
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    CallbackRecorder* parent = Make("P");
    CallbackRecorder* child = Make("C", parent->sceneObject());
    eng::Ref<eng::SceneObject> parentRef(parent->sceneObject());
    eng::Ref<CallbackRecorder> childComp(child);
    eng::Ref<eng::SceneObject> childRef(child->sceneObject());
    engine.Frame(0.02f);
    Take();
    size_t objects = scene().objectCount();

    scene().Destroy(parent->sceneObject());
    scene().Destroy(parent->sceneObject());  // a second request changes nothing
    // The request only marks the objects, so handles to the parent, the child and the child's
    // component all stay valid until the frame ends.
    EXPECT_TRUE(parentRef && childRef && childComp);
    EXPECT_TRUE(parentRef->IsDestroyRequested());
    engine.Frame(0.02f);
    // The marked tree still gets a full frame. At the end the whole subtree is disabled, parent
    // first, before the first OnDestroy is called.
    EXPECT_EQ(Take(), (Trace{"P.FixedUpdate", "C.FixedUpdate", "P.Update", "C.Update", "P.LateUpdate", "C.LateUpdate", "P.OnDisable",
                             "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
    EXPECT_TRUE(parentRef == nullptr);
    EXPECT_TRUE(childRef == nullptr);
    EXPECT_TRUE(childComp == nullptr);
    // Two objects go, the parent and its child, although only the parent was named and it was
    // named twice.
    EXPECT_EQ(scene().objectCount(), objects - 2);
    engine.Frame(0.02f);
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    CallbackRecorder* rec = Make("X");
    eng::Ref<CallbackRecorder> ref(rec);
    eng::SceneObject* obj = rec->sceneObject();
    engine.Frame(0.02f);
    Take();
    scene().Destroy(rec);
    engine.Frame(0.02f);
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(obj->GetComponent<CallbackRecorder>(), nullptr);
    EXPECT_EQ(obj->components().size(), 1u);  // the transform
    // The frame records the usual updates as well, so only the last entry is checked.
    EXPECT_EQ(Take().back(), "X.OnDestroy");
}

TEST_F(LifecycleTest, DestroyDuringAnotherComponentsUpdate) {
    CallbackRecorder* first = Make("First");
    CallbackRecorder* second = Make("Second");
    eng::Ref<CallbackRecorder> secondRef(second);
    engine.Frame(0.02f);
    Take();
    // The hooks capture locals by reference, which works because both run inside the Frame call
    // below.
    first->onUpdate = [&](CallbackRecorder&) { scene().Destroy(secondRef->sceneObject()); };
    // The earlier one is destroyed by the later one too: neither walk may skip or repeat a component.
    second->onUpdate = [&](CallbackRecorder&) { scene().Destroy(first->sceneObject()); };
    engine.Frame(0.02f);
    // Both still run this frame; the destroys follow in the order they were requested.
    EXPECT_EQ(Take(), (Trace{"First.FixedUpdate", "Second.FixedUpdate", "First.Update", "Second.Update",
                             "First.LateUpdate", "Second.LateUpdate", "Second.OnDisable", "Second.OnDestroy",
                             "First.OnDisable", "First.OnDestroy"}));
    EXPECT_EQ(secondRef, nullptr);
    // Each object asked for the other's destruction, so neither root is left.
    EXPECT_EQ(scene().roots().size(), 0u);
}

class DestroysOther : public eng::Component {
public:
    eng::Ref<eng::SceneObject> other;
    // Makes a new request while the engine is already carrying out destroys.
    void OnDestroy() override { sceneObject()->scene()->Destroy(other.get()); }
};

TEST_F(LifecycleTest, DestroyRequestedFromOnDestroyRunsInTheSameFlush) {
    auto* a = scene().CreateObject("A")->AddComponent<DestroysOther>();
    eng::Ref<eng::SceneObject> b(scene().CreateObject("B"));
    a->other = b;
    scene().Destroy(a->sceneObject());
    // A single frame must be enough: the flush has to go on to B, which is requested only while A
    // is being destroyed.
    engine.Frame(0.02f);
    EXPECT_EQ(b, nullptr);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    CallbackRecorder* a = Make("A");
    engine.Frame(0.02f);
    a->onUpdate = [](CallbackRecorder& self) {
        self.onUpdate = nullptr;
        self.sceneObject()->scene()->CreateObject("Late")->AddComponent<CallbackRecorder>();
    };
    Take();
    engine.Frame(0.02f);
    // Awake and OnEnable run at once, inside A's Update, but the new component gets neither Start
    // nor LateUpdate in this frame.
    EXPECT_EQ(Take(), (Trace{"A.FixedUpdate", "A.Update", "Late.Awake", "Late.OnEnable", "A.LateUpdate"}));
    engine.Frame(0.02f);
    // Late starts after the fixed step, so its first FixedUpdate has to wait for another frame.
    EXPECT_EQ(Take(), (Trace{"A.FixedUpdate", "Late.Start", "A.Update", "Late.Update", "A.LateUpdate",
                             "Late.LateUpdate"}));
}

TEST_F(LifecycleTest, TransformCannotBeDestroyedAlone) {
    eng::SceneObject* obj = scene().CreateObject("X");
    // The count is a running total for the log, so the test compares it with its earlier value
    // instead of expecting 1.
    int errors = eng::Log::Count(eng::LogType::Error);
    scene().Destroy(obj->transform());
    engine.Frame(0.02f);
    EXPECT_EQ(eng::Log::Count(eng::LogType::Error), errors + 1);
    EXPECT_NE(obj->transform(), nullptr);
}

}  // namespace

namespace {

// Tears down a helper object from its OnDestroy through its engine, as managers do.
class DestroysThroughEngine : public eng::Component {
public:
    eng::Ref<eng::SceneObject> helper;
    // Points to a variable outside the engine's scope, since the component no longer exists when
    // the result is read.
    bool* destroyed = nullptr;
    void OnDestroy() override {
        engine().scene().Destroy(helper.get());
        *destroyed = true;
    }
};

TEST(EngineTeardownTest, OnDestroyMayStillReachTheSceneWhileTheEngineShutsDown) {
    bool destroyed = false;
    {
        // No destroy is requested in this block: OnDestroy is caused by the engine going out of
        // scope, and the scene must still accept calls at that point.
        eng::Engine engine;
        eng::SceneObject* helper = engine.scene().CreateObject("Helper");  // outlives the manager
        auto* c = engine.scene().CreateObject("Manager")->AddComponent<DestroysThroughEngine>();
        c->helper = helper;
        c->destroyed = &destroyed;
        engine.Frame();
    }
    // The flag is set after the call to Destroy, so true means that call returned during the
    // shutdown.
    EXPECT_TRUE(destroyed);
}

}  // namespace
