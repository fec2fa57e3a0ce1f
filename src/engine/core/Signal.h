// Signal<Args...>: a list of callbacks raised together. Connect returns a Connection that disconnects
// itself when it goes out of scope, so a subscriber that dies never gets called. Raising while a
// callback connects or disconnects is safe (callbacks connected during a raise wait for the next one).
#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace eng {

class Connection {
public:
    Connection() = default;
    explicit Connection(std::shared_ptr<bool> alive) : _alive(std::move(alive)) {}
    Connection(Connection&&) noexcept = default;
    Connection& operator=(Connection&& o) noexcept {
        Disconnect();
        _alive = std::move(o._alive);
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }
    void Disconnect() {
        if (_alive) *_alive = false;
        _alive.reset();
    }
    bool Connected() const { return _alive && *_alive; }

private:
    std::shared_ptr<bool> _alive;
};

template <class... Args>
class Signal {
public:
    [[nodiscard]] Connection Connect(std::function<void(Args...)> fn) {
        auto alive = std::make_shared<bool>(true);
        _slots.push_back(std::make_unique<Slot>(Slot{alive, std::move(fn)}));
        return Connection(alive);
    }
    void operator()(Args... args) {
        ++_depth;
        size_t n = _slots.size();
        for (size_t i = 0; i < n && i < _slots.size(); ++i) {
            // Slots keep their address while the list grows (connects during the call), and none
            // is erased before the outermost raise ends, so the call needs no copy of the callback.
            Slot& slot = *_slots[i];
            if (*slot.alive) slot.fn(args...);
        }
        // Only the outermost raise compacts, so a nested raise never shifts the outer loop.
        if (--_depth == 0) std::erase_if(_slots, [](const std::unique_ptr<Slot>& s) { return !*s->alive; });
    }
    size_t Count() const {
        size_t c = 0;
        for (auto& s : _slots) c += *s->alive ? 1 : 0;
        return c;
    }

private:
    struct Slot {
        std::shared_ptr<bool> alive;
        std::function<void(Args...)> fn;
    };
    std::vector<std::unique_ptr<Slot>> _slots;
    int _depth = 0;
};

}  // namespace eng
