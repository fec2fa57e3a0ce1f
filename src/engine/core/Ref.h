// Ref<T>: a non-owning handle to a scene object or component. It compares equal to null once its
// target has been destroyed (at the end of the frame in which Destroy was called), so code that keeps
// references across frames never dangles. Cheap to copy (single-threaded reference count).
#pragma once
#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace eng {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* target) : _block(target ? target->Block() : nullptr) { Object::Retain(_block); }  // NOLINT
    Ref(const Ref& o) : _block(o._block) { Object::Retain(_block); }
    Ref(Ref&& o) noexcept : _block(o._block) { o._block = nullptr; }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(o.get()) {}  // NOLINT
    ~Ref() { Object::Release(_block); }
    // Copy-and-swap: one assignment for copies and moves (and simple enough for the optimiser's
    // use-after-free analysis to follow).
    Ref& operator=(Ref o) noexcept {
        RefBlock* t = _block;
        _block = o._block;
        o._block = t;
        return *this;
    }

    // The target, or nullptr once it is destroyed (or when the handle is empty).
    T* get() const { return _block && _block->target ? static_cast<T*>(_block->target) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    template <class U>
    bool operator==(const Ref<U>& o) const { return static_cast<const void*>(get()) == static_cast<const void*>(o.get()); }
    bool operator==(const T* p) const { return get() == p; }
    void Reset() { *this = Ref(); }

private:
    RefBlock* _block = nullptr;
};

// Ref to U when the target is a U (dynamic check), else an empty handle.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& r) {
    return Ref<U>(dynamic_cast<U*>(r.get()));
}

}  // namespace eng
