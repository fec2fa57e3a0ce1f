// eng::Routine: a resumable routine written as a C++20 coroutine. Each `co_yield` suspends it and
// hands its driver one value. Both drivers, the engine scheduler (Component::StartCoroutine) and
// the hand-stepped ManualCoroutine, read a yield the same way, so a routine keeps its timing when it
// moves from one to the other:
//
//   co_yield nullptr;                      wait for the next step (the next frame)
//   co_yield NextFrame{};                  the same, said in words
//   co_yield SomeRoutine();                run it nested at once; go on in the same step after its end
//   co_yield 1.5f;  co_yield 2;            wait that many seconds as a FrameDeltaWait: the scaled
//                                          deltas of the steps it runs in, summed until past the
//                                          duration (0 waits exactly one step)
//   co_yield WaitForSeconds{s};            until the scaled clock has moved on by s
//   co_yield WaitForSecondsRealtime{s};    until the unscaled clock has moved on by s
//   co_yield WaitUntil{predicate};         until the predicate holds, checked once per step
//   co_yield WaitForFixedUpdate{};         the scheduler: after the next physics step;
//                                          ManualCoroutine (no such phase): the next step
//   co_yield WaitForEndOfFrame{};          the scheduler: after rendering; ManualCoroutine: the next step
//   co_yield anything_else;                a double, a string: "other". ManualCoroutine goes on at
//                                          once; the scheduler waits a frame
//
// Build a routine that takes objects with destructors (lambdas, std::function, containers) into a
// local first and yield that: `Routine r = Ease::CoLerp(time, 1, [=](float) {...}); co_yield std::move(r);`.
// GCC 12 destroys temporaries of a co_yield expression twice when they live across the suspension.
//
// Float and int are told apart by the exact type; a double is "other". A routine is owned by whoever
// holds it (a driver's stack); destroying the Routine destroys the coroutine frame. Advancing never
// allocates: the frame is allocated once, when the routine is created.
#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <typeinfo>
#include <utility>

namespace eng {

// Typed waits, honoured by both drivers (see the table above).
struct NextFrame {};                                 // the next step
struct WaitForSeconds { float seconds; };            // scaled game time
struct WaitForSecondsRealtime { float seconds; };    // unscaled time
struct WaitForFixedUpdate {};                        // until after the next physics step
struct WaitForEndOfFrame {};                         // until the end of this frame (after rendering)
struct WaitUntil { std::function<bool()> predicate; };  // checked once per frame

class Routine {
public:
    enum class Yield : unsigned char { Null, Routine, Float, Int, Other, Wait };
    enum class WaitType : unsigned char { NextFrame, Seconds, Realtime, FixedUpdate, EndOfFrame, Until };

    struct promise_type;

    Routine() = default;
    Routine(Routine&& o) noexcept : _h(std::exchange(o._h, nullptr)) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_h) _h.destroy();
            _h = std::exchange(o._h, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_h) _h.destroy();
    }

    // True when this holds no routine at all.
    bool IsNull() const { return !_h; }
    bool Done() const { return !_h || _h.done(); }

    // Runs the routine to its next yield. True if it yielded (read the value with Kind() and the
    // accessors), false if it has ended. A failure inside the routine is rethrown from here, and the
    // routine counts as ended from then on (its next Advance returns false).
    bool Advance();

    Yield Kind() const;
    float FloatValue() const;
    int IntValue() const;
    WaitType Wait() const;
    const std::type_info* OtherType() const;
    // Moves out the routine that was just yielded (Kind() == Yield::Routine).
    Routine TakeNested();
    // The predicate of a yielded WaitUntil.
    const std::function<bool()>& Predicate() const;

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : _h(h) {}
    std::coroutine_handle<promise_type> _h;
};

struct Routine::promise_type {
    Yield kind = Yield::Null;
    float floatValue = 0.0f;
    int intValue = 0;
    WaitType waitType = WaitType::Seconds;
    const std::type_info* otherType = nullptr;
    std::function<bool()> predicate;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::suspend_always yield_value(std::nullptr_t) { kind = Yield::Null; return {}; }
    std::suspend_always yield_value(Routine&& r) {
        kind = Yield::Routine;
        nested = std::move(r);
        return {};
    }
    // A routine held in a variable is handed over with co_yield std::move(r); yielding it as an
    // lvalue would otherwise fall into "other" and silently never run.
    std::suspend_always yield_value(Routine&) = delete;
    std::suspend_always yield_value(const Routine&) = delete;
    std::suspend_always yield_value(float f) { kind = Yield::Float; floatValue = f; return {}; }
    std::suspend_always yield_value(int i) { kind = Yield::Int; intValue = i; return {}; }
    std::suspend_always yield_value(NextFrame) { return SetWait(WaitType::NextFrame, 0); }
    std::suspend_always yield_value(WaitForSeconds w) { return SetWait(WaitType::Seconds, w.seconds); }
    std::suspend_always yield_value(WaitForSecondsRealtime w) { return SetWait(WaitType::Realtime, w.seconds); }
    std::suspend_always yield_value(WaitForFixedUpdate) { return SetWait(WaitType::FixedUpdate, 0); }
    std::suspend_always yield_value(WaitForEndOfFrame) { return SetWait(WaitType::EndOfFrame, 0); }
    std::suspend_always yield_value(WaitUntil w) {
        predicate = std::move(w.predicate);
        return SetWait(WaitType::Until, 0);
    }
    template <class T>
    std::suspend_always yield_value(const T&) {
        kind = Yield::Other;
        otherType = &typeid(T);
        return {};
    }

    Routine nested;

private:
    std::suspend_always SetWait(WaitType t, float s) {
        kind = Yield::Wait;
        waitType = t;
        floatValue = s;
        return {};
    }
};


inline bool Routine::Advance() {
    if (!_h || _h.done()) return false;
    _h.resume();
    if (_h.promise().error) {
        std::exception_ptr e = std::exchange(_h.promise().error, nullptr);
        std::rethrow_exception(e);
    }
    return !_h.done();
}
inline Routine::Yield Routine::Kind() const { return _h.promise().kind; }
inline float Routine::FloatValue() const { return _h.promise().floatValue; }
inline int Routine::IntValue() const { return _h.promise().intValue; }
inline Routine::WaitType Routine::Wait() const { return _h.promise().waitType; }
inline const std::type_info* Routine::OtherType() const { return _h.promise().otherType; }
inline Routine Routine::TakeNested() { return std::move(_h.promise().nested); }
inline const std::function<bool()>& Routine::Predicate() const { return _h.promise().predicate; }

}  // namespace eng
