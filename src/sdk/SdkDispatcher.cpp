#include "sdk/SdkDispatcher.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"

namespace sdk {

void SdkDispatcher::Post(const void* owner, int frames, std::function<void()> fn) {
    if (!fn) return;
    _items.push_back({_frame + std::max(frames, 1), _nextOrder++, owner, std::move(fn)});
}

void SdkDispatcher::Forget(const void* owner) {
    if (!owner) return;
    std::erase_if(_items, [owner](const Item& it) { return it.owner == owner; });
    for (auto& it : _due)
        if (it.owner == owner) it.fn = nullptr;
}

int SdkDispatcher::Tick() {
    ++_frame;
    // Take what is due first: an answer may post new ones, which must wait for a later tick.
    std::vector<Item>& due = _due;
    due.clear();
    auto split = std::stable_partition(_items.begin(), _items.end(),
                                       [&](const Item& it) { return it.due > _frame; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(_items.end()));
    _items.erase(split, _items.end());
    std::sort(due.begin(), due.end(), [](const Item& a, const Item& b) { return a.order < b.order; });
    int ran = 0;
    // By index: an answer may Forget() an owner, which clears that owner's later entries here.
    for (size_t i = 0; i < due.size(); ++i) {
        if (!due[i].fn) continue;
        auto fn = std::move(due[i].fn);
        due[i].fn = nullptr;
        ++ran;
        try {
            fn();
        } catch (const std::exception& e) {
            eng::Log::Exception(e, "[SdkDispatcher.Tick]");
        } catch (...) {
            eng::Log::Exception("unknown", "non-standard exception in an SDK answer", "[SdkDispatcher.Tick]");
        }
    }
    due.clear();
    return ran;
}

}  // namespace sdk
