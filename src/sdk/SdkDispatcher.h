// sdk::SdkDispatcher: delivers the stand-ins' answers on the main thread a given number of frames
// after they were asked for, as a real SDK's callbacks arrive. Tick() is called once per frame
// (SdkSystem does it at the start of the frame); answers that fall due run in the order they were
// posted. An answer that throws is logged and the others still run.
//
// A post may name its owner (the object whose callback it runs, usually `this`). An owner calls
// Forget(this) when it goes (its destructor): its pending posts are dropped, also those already
// due in the Tick() that is running, so no answer reaches an object that is gone.
#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace sdk {

class SdkDispatcher {
public:
    // Runs `fn` at the Tick() that is `frames` ticks from now (0 or less: the next Tick()).
    void Post(int frames, std::function<void()> fn) { Post(nullptr, frames, std::move(fn)); }
    void Post(const void* owner, int frames, std::function<void()> fn);
    // Drops every pending post of `owner` (nullptr: nothing).
    void Forget(const void* owner);
    // Advances one frame and runs what has fallen due. Returns how many ran.
    int Tick();
    size_t Pending() const { return _items.size(); }
    int64_t frame() const { return _frame; }

private:
    struct Item {
        int64_t due;
        uint64_t order;
        const void* owner;
        std::function<void()> fn;
    };
    std::vector<Item> _items;
    std::vector<Item> _due;  // the running Tick's answers; Forget() reaches them too
    int64_t _frame = 0;
    uint64_t _nextOrder = 0;
};

}  // namespace sdk
