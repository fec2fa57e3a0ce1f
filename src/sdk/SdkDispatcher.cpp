/*
 * Holds posted answers in a list with the frame each falls due. Tick moves the due ones out before
 * running any of them, so an answer can call Post again without disturbing the loop.
 */
#include "sdk/SdkDispatcher.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace sdk {

void SdkDispatcher::Post(int frames, std::function<void()> fn) {
    if (!fn) return;
    // At frame 10, a delay of 0 or 1 is due at 11 and a delay of 3 at 13.
    _items.push_back({_frame + std::max(frames, 1), _nextOrder++, std::move(fn)});
}

int SdkDispatcher::Tick() {
    ++_frame;
    // Take what is due first: an answer may post new ones, which must wait for a later tick.
    std::vector<Item> due;
    auto split = std::stable_partition(_items.begin(), _items.end(),
                                       [&](const Item& it) { return it.due > _frame; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(_items.end()));
    _items.erase(split, _items.end());
    std::sort(due.begin(), due.end(), [](const Item& a, const Item& b) { return a.order < b.order; });
    for (auto& it : due) {
        try {
            it.fn();
        } catch (const std::exception& e) {
            eng::Log::Exception(e, "[SdkDispatcher.Tick]");
        } catch (...) {
            eng::Log::Exception("unknown", "non-standard exception in an SDK answer", "[SdkDispatcher.Tick]");
        }
    }
    return static_cast<int>(due.size());
}

}  // namespace sdk
