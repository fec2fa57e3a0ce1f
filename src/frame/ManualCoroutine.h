// ManualCoroutine: the hand-stepped driver of the game's resumable routines. Its owner calls
// MoveNext once per frame (normally from its own per-frame step); the driver keeps a stack of nested
// routines and reads every yield as the table in engine/core/Routine.h says, the same way the
// engine scheduler does:
//
//   co_yield nullptr;  co_yield eng::NextFrame{};   the step ends; the routine goes on at the next
//   co_yield OtherRoutine();   runs at once, nested; this routine goes on in the same step after it
//   co_yield 1.5f;  co_yield 2;   waits through CoWait (a double is not a number to this driver)
//   co_yield eng::WaitForSeconds{s};  co_yield eng::WaitForSecondsRealtime{s};  co_yield eng::WaitUntil{p};
//       wait for the clock or the predicate, checked once per step from the next step on
//   co_yield eng::WaitForFixedUpdate{};  co_yield eng::WaitForEndOfFrame{};   this driver has no such
//       phases: they wait for the next step
//   co_yield anything_else;   ignored: the same routine goes on at once
//
// The driver catches nothing: a failure leaves MoveNext with the stack as it was, and the failed
// routine counts as ended, so the next MoveNext resumes the routine that yielded it.
// Drivers are stepped on the main thread only. A driver may be destroyed by the routine it is
// stepping (an owner replacing its driver from inside the routine); the step then ends and returns
// false, and the routines are freed once they have suspended.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

class ManualCoroutine {
public:
    // Pushes `coroutine` (an empty routine makes a driver for no routine) and, with `moveNext`,
    // takes the first step at once.
    ManualCoroutine(eng::Routine coroutine, bool moveNext);
    ~ManualCoroutine();
    ManualCoroutine(const ManualCoroutine&) = delete;
    ManualCoroutine& operator=(const ManualCoroutine&) = delete;

    // One step: true while the routine runs (it now waits for the next step), false once it has
    // ended, and false at every step of a driver for no routine.
    bool MoveNext();

    // Waits `duration` seconds of scaled game time as an eng::FrameDeltaWait over the running
    // engine's clock: it ends at the first step after the summed deltas of its steps have passed
    // `duration` (at least one step for 0; none for a negative duration).
    static eng::Routine CoWait(float duration);
    // Runs every routine side by side (each under its own driver) until all have ended. Each takes
    // two steps in the step the wait begins: one when its driver is created, one in the first pass.
    static eng::Routine CoWaitAll(std::vector<eng::Routine> coroutines);
    // Steps every driver in list order, every time, until all report ended. The wait shares the
    // drivers with their owners; an empty entry is a failure at the first advance.
    static eng::Routine CoWaitAll(std::vector<std::shared_ptr<ManualCoroutine>> manualCoroutines);

private:
    struct StepGuard;

    std::vector<eng::Routine> _coroutines;
    StepGuard* _step = nullptr;  // set while MoveNext runs
};
