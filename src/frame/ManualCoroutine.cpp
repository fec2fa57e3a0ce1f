#include "frame/ManualCoroutine.h"

#include <functional>
#include <stdexcept>
#include <utility>

#include "engine/core/FrameDeltaWait.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "frame/Data.h"

namespace {
// The clock of the frame being stepped. Drivers are made all over the game without an engine at
// hand, so the waits read the game's time through the shared hub. Without one (a driver stepped
// before start-up) time stands still, which is logged once: a programmer error, not a hang source
// in the game, where the hub is filled in the first step.
const eng::Time& StepTime() {
    if (Data::time) return *Data::time;
    static const eng::Time still{};
    static bool told = false;
    if (!told) {
        told = true;
        eng::Log::Error("[ManualCoroutine] a wait was stepped before the game's time was set (Data::time)");
    }
    return still;
}

// Ends the step, then ends at the first later step at which `due` holds (always, when empty).
eng::Routine StepsUntil(std::function<bool()> due) {
    do {
        co_yield nullptr;
    } while (due && !due());
}

// The nested wait a typed wait stands for; an empty routine for the ones that wait one step.
eng::Routine TypedWait(const eng::Routine& top) {
    const eng::Time& time = StepTime();
    switch (top.Wait()) {
        case eng::Routine::WaitType::Seconds: {
            double until = time.time() + top.FloatValue();
            return StepsUntil([&time, until] { return time.time() >= until; });
        }
        case eng::Routine::WaitType::Realtime: {
            double until = time.unscaledTime() + top.FloatValue();
            return StepsUntil([&time, until] { return time.unscaledTime() >= until; });
        }
        case eng::Routine::WaitType::Until: return StepsUntil(top.Predicate());
        default: return {};  // next frame; and the phases this driver has not: fixed step, end of frame
    }
}
}  // namespace

// Lives on the stack of a running MoveNext. When the driver is destroyed from inside its own step,
// the destructor hands its stack over to the guard, so the running routine's frame outlives the
// resume that is still executing in it.
struct ManualCoroutine::StepGuard {
    bool driverGone = false;
    std::vector<eng::Routine> orphaned;
};

ManualCoroutine::ManualCoroutine(eng::Routine coroutine, bool moveNext) {
    _coroutines.reserve(4);
    _coroutines.push_back(std::move(coroutine));
    if (moveNext) MoveNext();
}

ManualCoroutine::~ManualCoroutine() {
    if (_step) {
        _step->driverGone = true;
        _step->orphaned = std::move(_coroutines);
    }
}

bool ManualCoroutine::MoveNext() {
    if (_step) {
        // A routine stepping its own driver would resume a coroutine that is already running.
        eng::Log::Error("[ManualCoroutine.MoveNext] called again from inside its own step; ignored");
        return true;
    }
    StepGuard guard;
    _step = &guard;
    struct Release {
        ManualCoroutine* self;
        StepGuard& guard;
        ~Release() {
            if (!guard.driverGone) self->_step = nullptr;
        }
    } release{this, guard};

    while (!_coroutines.empty()) {
        eng::Routine& top = _coroutines.back();
        if (top.IsNull()) return false;  // a driver for no routine: nothing is removed
        bool yielded = top.Advance();    // a failure propagates with the stack untouched
        if (guard.driverGone) return false;
        if (!yielded) {
            _coroutines.pop_back();
            continue;
        }
        switch (top.Kind()) {
            case eng::Routine::Yield::Null:
                return true;
            case eng::Routine::Yield::Routine: {
                eng::Routine nested = top.TakeNested();
                if (nested.IsNull()) return true;  // an empty routine is a null: wait a step
                _coroutines.push_back(std::move(nested));
                continue;
            }
            case eng::Routine::Yield::Float: {
                float seconds = top.FloatValue();
                _coroutines.push_back(CoWait(seconds));
                continue;
            }
            case eng::Routine::Yield::Int: {
                float seconds = static_cast<float>(top.IntValue());
                _coroutines.push_back(CoWait(seconds));
                continue;
            }
            case eng::Routine::Yield::Wait: {
                eng::Routine wait = TypedWait(top);
                if (wait.IsNull()) return true;
                _coroutines.push_back(std::move(wait));
                continue;
            }
            default:  // other values: advance the same routine again
                continue;
        }
    }
    return false;
}

eng::Routine ManualCoroutine::CoWait(float duration) { return eng::FrameDeltaWait(StepTime(), duration); }

eng::Routine ManualCoroutine::CoWaitAll(std::vector<eng::Routine> coroutines) {
    std::vector<std::shared_ptr<ManualCoroutine>> drivers;
    drivers.reserve(coroutines.size());
    for (auto& routine : coroutines) drivers.push_back(std::make_shared<ManualCoroutine>(std::move(routine), true));
    // Built before the yield: GCC 12 mishandles temporaries that live across a co_yield.
    eng::Routine all = CoWaitAll(std::move(drivers));
    co_yield std::move(all);
}

eng::Routine ManualCoroutine::CoWaitAll(std::vector<std::shared_ptr<ManualCoroutine>> manualCoroutines) {
    for (;;) {
        bool running = false;
        for (auto& driver : manualCoroutines) {
            if (!driver) throw std::invalid_argument("[ManualCoroutine.CoWaitAll] the list of drivers holds an empty entry");
            // Every driver is stepped on every pass, also after it has ended.
            if (driver->MoveNext()) running = true;
        }
        if (!running) co_return;
        co_yield nullptr;
    }
}
