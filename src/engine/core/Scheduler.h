// eng::Scheduler: the engine's own per-component routine scheduler (Component::StartCoroutine).
// A routine's first step runs inside StartCoroutine. Afterwards it resumes in the frame phase that
// its last yield asked for (the table in Routine.h): nullptr, NextFrame and other values resume at
// the next frame's update phase, a float or int runs a FrameDeltaWait nested (one step per frame),
// WaitForSeconds once enough scaled time has passed (checked in the update phase),
// WaitForFixedUpdate after the next physics step, WaitForEndOfFrame after rendering, WaitUntil when
// its predicate turns true. A yielded routine runs nested. A routine stops when its component is
// disabled or destroyed; a routine that fails is logged and counts as ended, so the one that yielded
// it resumes at its next step.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {

class Engine;

class Scheduler {
public:
    explicit Scheduler(Engine& engine) : _engine(engine) {}
    RoutineId Start(Component* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component* owner);

    void ResumeUpdate();
    void ResumeFixedUpdate();
    void ResumeEndOfFrame();
    size_t runningCount() const;

private:
    enum class Wake { NextFrame, Seconds, Realtime, FixedUpdate, EndOfFrame, Until };
    struct Entry {
        RoutineId id;
        Ref<Component> owner;
        std::vector<Routine> stack;
        Wake wake = Wake::NextFrame;
        double until = 0.0;
        int64_t frame = 0;  // NextFrame: resume from this frame on
        std::function<bool()> predicate;
        bool finished = false;
    };
    void Step(Entry& e);
    void WaitNextFrame(Entry& e) const;
    void Resume(Wake phase);
    bool OwnerRunning(const Entry& e) const;
    void Compact();

    Engine& _engine;
    std::vector<std::unique_ptr<Entry>> _entries;
    RoutineId _nextId = 1;
    int _depth = 0;
};

}  // namespace eng
