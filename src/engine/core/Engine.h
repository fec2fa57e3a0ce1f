// eng::Engine: the one engine context. It owns the scene, time, clock, random numbers, the routine
// scheduler and the engine systems (physics, rendering, UI, audio, platform), and runs the frame as
// one function of named phases:
//
//   1. CollectEvents   platform events (pointer, keys, window)
//   2. physics         as many fixed steps as the accumulated scaled time needs; each is
//                      FixedStep (the solver), FixedUpdate of components, AfterFixedStep
//                      (contact/trigger callbacks), then WaitForFixedUpdate routines
//   3. UiEvents        the UI event system delivers pointer and button events
//   4. update          Start where due, Update, then the scheduler's routines
//   5. late update     LateUpdate
//   6. Render          drawing
//   7. end of frame    WaitForEndOfFrame routines, EndOfFrame of systems and `endOfFrame` handlers
//                      (one-frame flags are cleared there), then deferred destroys
//
// Each component reaches its engine through Component::engine() and each system keeps the Engine&
// it was built with (engine.AddSystem<S>(engine, ...)); tests create their own Engine.
#pragma once
#include <cstdint>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Signal.h"
#include "engine/core/Time.h"

namespace eng {

struct EngineOptions {
    bool headless = true;         // simulated clock and a fixed frame step
    float frameStep = 1.0f / 60.0f;  // headless frame delta (unscaled seconds)
    uint32_t seed = 1;
    double clockStartUtc = -1.0;  // simulated clock start; negative: the real time now
};

// A subsystem stepped by the engine in the frame phases above. Lower order runs first in a phase.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual int Order() const { return 0; }
    virtual void CollectEvents() {}
    virtual void FixedStep(float /*dt*/) {}
    virtual void AfterFixedStep() {}
    virtual void UiEvents() {}
    virtual void Render() {}
    virtual void EndOfFrame() {}
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Time time;
    Random random;
    Scene& scene() { return *_scene; }
    Scheduler& scheduler() { return _scheduler; }
    Clock& clock() { return *_clock; }
    const EngineOptions& options() const { return _options; }
    // Replaces the clock (a window run uses the real clock).
    void SetClock(std::unique_ptr<Clock> clock) { _clock = std::move(clock); }

    template <class S, class... A>
    S& AddSystem(A&&... args) {
        auto sys = std::make_unique<S>(std::forward<A>(args)...);
        S& ref = *sys;
        AddSystem(std::type_index(typeid(S)), std::move(sys));
        return ref;
    }
    template <class S>
    S* GetSystem() const {
        for (auto& [type, sys] : _systems)
            if (type == std::type_index(typeid(S))) return static_cast<S*>(sys.get());
        return nullptr;
    }

    // One frame with the headless frame step (headless) or the real time since the last frame.
    void Frame();
    // One frame with an explicit unscaled delta.
    void Frame(float unscaledDelta);
    int64_t frameCount() const { return time.frameCount(); }
    // The next real-time frame measures its delta from now (after a pause, so that the paused time
    // is not one frame's time).
    void RestartFrameTimer() {
        if (_lastRealtime >= 0) _lastRealtime = _clock->Realtime();
    }

    void Quit() { _quit = true; }
    bool quitRequested() const { return _quit; }

    // Raised at the end of every frame, after the systems' EndOfFrame, before deferred destroys.
    Signal<>& endOfFrame() { return _endOfFrame; }
    // Fixed steps run in the last frame.
    int lastFixedSteps() const { return _lastFixedSteps; }

private:
    void AddSystem(std::type_index type, std::unique_ptr<EngineSystem> sys);
    // Walks the systems in order. A system added during the walk is owned (and found by GetSystem)
    // at once but joins the walks only after this one, so the walked list never changes under it.
    template <class F>
    void ForSystems(F&& f) {
        ++_walking;
        try {
            for (auto* s : _ordered) f(*s);
        } catch (...) {
            EndWalk();
            throw;
        }
        EndWalk();
    }
    void EndWalk();

    EngineOptions _options;
    std::unique_ptr<Clock> _clock;
    std::vector<std::pair<std::type_index, std::unique_ptr<EngineSystem>>> _systems;
    std::vector<EngineSystem*> _ordered;
    std::vector<EngineSystem*> _addedDuringWalk;
    int _walking = 0;
    Scheduler _scheduler;
    std::unique_ptr<Scene> _scene;  // destroyed before the systems its components use
    Signal<> _endOfFrame;
    double _fixedAccumulator = 0.0;
    double _lastRealtime = -1.0;
    int _lastFixedSteps = 0;
    bool _quit = false;
};

}  // namespace eng
