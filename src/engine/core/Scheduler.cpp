/*
 * Runs each routine as a stack whose top is the one being advanced: a yielded routine or number is
 * pushed, and a finished one is popped so that the one below goes on. Step advances an entry until
 * it must wait and records what it waits for; Resume, called once per phase, picks the entries
 * whose wait is over. Stopping only marks an entry finished. Compact erases marked entries once
 * _depth is back to 0, because routine code can call Start or Stop in the middle of a walk.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/FrameDeltaWait.h"
#include "engine/core/Log.h"

namespace eng {

// Runs the first step at once, without checking that the owner is enabled. Ids begin at 1, so 0
// can stand for a null routine.
RoutineId Scheduler::Start(Component* owner, Routine routine) {
    if (routine.IsNull()) return 0;
    auto e = std::make_unique<Entry>();
    e->id = _nextId++;
    e->owner = Ref<Component>(owner);
    e->stack.push_back(std::move(routine));
    // The entry lives on the heap, so this reference survives when the first step starts other
    // routines and _entries reallocates.
    Entry& ref = *e;
    _entries.push_back(std::move(e));
    ++_depth;
    Step(ref);
    --_depth;
    // Copied first, since Compact frees the entry if the routine already ended.
    RoutineId id = ref.id;
    if (_depth == 0) Compact();
    return id;
}

void Scheduler::Stop(RoutineId id) {
    for (auto& e : _entries)
        if (e->id == id) e->finished = true;
}

void Scheduler::StopAll(const Component* owner) {
    for (auto& e : _entries)
        if (e->owner.get() == owner) e->finished = true;
}

bool Scheduler::OwnerRunning(const Entry& e) const {
    Component* c = e.owner.get();
    return c && c->isActiveAndEnabled();
}

// A yield in frame 10 stores 11, so an update phase still to come in frame 10 does not resume it.
void Scheduler::WaitNextFrame(Entry& e) const {
    e.wake = Wake::NextFrame;
    e.frame = _engine.time.frameCount() + 1;
}

void Scheduler::Step(Entry& e) {
    while (!e.stack.empty() && !e.finished) {
        bool yielded;
        try {
            yielded = e.stack.back().Advance();
        } catch (const std::exception& ex) {
            Log::Exception(ex, "Coroutine of " + (e.owner ? e.owner->TypeName() : std::string("?")));
            WaitNextFrame(e);  // the failed routine is popped at the next step
            return;
        } catch (...) {
            Log::Exception("unknown", "non-standard exception", "Coroutine");
            WaitNextFrame(e);
            return;
        }
        // The routine may have stopped itself while advancing; its stack is then left for Compact
        // to free.
        if (e.finished) return;
        if (!yielded) {
            e.stack.pop_back();
            continue;
        }
        Routine& top = e.stack.back();
        switch (top.Kind()) {
            case Routine::Yield::Routine: {
                Routine nested = top.TakeNested();
                if (!nested.IsNull()) e.stack.push_back(std::move(nested));
                continue;
            }
            case Routine::Yield::Float:
            case Routine::Yield::Int: {
                // Seconds, as the hand-stepped driver reads them, so a routine keeps its timing
                // under either driver.
                float seconds = top.Kind() == Routine::Yield::Float ? top.FloatValue()
                                                                    : static_cast<float>(top.IntValue());
                // An int 2 becomes 2.0 seconds. The pushed wait is advanced by the next loop pass,
                // still within this step.
                e.stack.push_back(FrameDeltaWait(_engine.time, seconds));
                continue;
            }
            case Routine::Yield::Wait:
                switch (top.Wait()) {
                    case Routine::WaitType::NextFrame:
                        WaitNextFrame(e);
                        return;
                    case Routine::WaitType::Seconds:
                        e.wake = Wake::Seconds;
                        // At time 10.0 a wait of 1.5 gives 11.5. Scaled time stands still at
                        // timeScale 0, and so does this wait, unlike Realtime.
                        e.until = _engine.time.time() + top.FloatValue();
                        return;
                    case Routine::WaitType::Realtime:
                        e.wake = Wake::Realtime;
                        e.until = _engine.time.unscaledTime() + top.FloatValue();
                        return;
                    case Routine::WaitType::FixedUpdate: e.wake = Wake::FixedUpdate; return;
                    case Routine::WaitType::EndOfFrame: e.wake = Wake::EndOfFrame; return;
                    case Routine::WaitType::Until:
                        e.wake = Wake::Until;
                        e.predicate = top.Predicate();
                        return;
                }
                return;
            default:  // nothing and other values wait one frame
                WaitNextFrame(e);
                return;
        }
    }
    e.finished = true;
}

void Scheduler::Resume(Wake phase) {
    ++_depth;
    // The count is fixed here, so routines started during this phase are not stepped a second time
    // by it.
    size_t n = _entries.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = *_entries[i];
        if (e.finished) continue;
        // Checked before the wait, in every phase: a disabled owner ends the routine for good,
        // even if it was not due.
        if (!OwnerRunning(e)) {
            e.finished = true;
            continue;
        }
        bool due = false;
        if (phase == Wake::NextFrame) {
            switch (e.wake) {
                case Wake::NextFrame: due = _engine.time.frameCount() >= e.frame; break;
                case Wake::Seconds: due = _engine.time.time() >= e.until; break;
                case Wake::Realtime: due = _engine.time.unscaledTime() >= e.until; break;
                // An empty predicate counts as true.
                case Wake::Until: due = !e.predicate || e.predicate(); break;
                default: break;
            }
        } else {
            due = e.wake == phase;
        }
        if (due) Step(e);
    }
    --_depth;
    if (_depth == 0) Compact();
}

void Scheduler::ResumeUpdate() { Resume(Wake::NextFrame); }
void Scheduler::ResumeFixedUpdate() { Resume(Wake::FixedUpdate); }
void Scheduler::ResumeEndOfFrame() { Resume(Wake::EndOfFrame); }

size_t Scheduler::runningCount() const {
    return static_cast<size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](auto& e) { return !e->finished; }));
}

void Scheduler::Compact() {
    std::erase_if(_entries, [](auto& e) { return e->finished; });
}

}  // namespace eng
