// ArrayExtension: stateless helpers that walk a list with a callback. A missing (empty) callback is
// allowed and means "nothing matches" / "do nothing", as in the game's original helpers.
#pragma once
#include <functional>
#include <type_traits>
#include <vector>

class ArrayExtension {
public:
    template <class T>
    using Predicate = std::type_identity_t<std::function<bool(const T&)>>;
    template <class T>
    using Action = std::type_identity_t<std::function<void(const T&)>>;

    // The first element for which action is true, or a default T (nullptr for pointers) when there
    // is none or action is empty.
    template <class T>
    static T Find(const std::vector<T>& a, const Predicate<T>& action) {
        int i = IndexOf(a, action);
        return i < 0 ? T{} : a[static_cast<size_t>(i)];
    }
    // The index of that element, or -1 (also when action is empty).
    template <class T>
    static int IndexOf(const std::vector<T>& a, const Predicate<T>& action) {
        if (!action) return -1;
        for (size_t i = 0; i < a.size(); ++i)
            if (action(a[i])) return static_cast<int>(i);
        return -1;
    }
    // Calls action for each element in order; nothing when action is empty.
    template <class T>
    static void ForEach(const std::vector<T>& a, const Action<T>& action) {
        if (!action) return;
        for (const T& e : a) action(e);
    }
};
