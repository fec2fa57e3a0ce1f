// sdk::SdkDispatcher: delivers the stand-ins' answers on the main thread a given number of frames
// after they were asked for, as a real SDK's callbacks arrive. Tick() is called once per frame
// (SdkSystem does it at the start of the frame); answers that fall due run in the order they were
// posted. An answer that throws is logged and the others still run.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace sdk {

class SdkDispatcher {
public:
    // Runs `fn` at the Tick() that is `frames` ticks from now (0 or less: the next Tick()).
    void Post(int frames, std::function<void()> fn);
    // Advances one frame and runs what has fallen due. Returns how many ran.
    int Tick();
    size_t Pending() const { return _items.size(); }
    int64_t frame() const { return _frame; }

private:
    struct Item {
        int64_t due;
        uint64_t order;
        std::function<void()> fn;
    };
    std::vector<Item> _items;
    int64_t _frame = 0;
    uint64_t _nextOrder = 0;
};

}  // namespace sdk
