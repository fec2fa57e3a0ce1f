// The saved error state of a PID controller: the previous error and the error integral. T is float
// or eng::Vector3.
#pragma once

namespace Zelto {

template <class T>
struct PidState {
    T prevE{};
    T eSum{};

    PidState() = default;
    PidState(T prevE_, T eSum_) : prevE(prevE_), eSum(eSum_) {}
};

}  // namespace Zelto
