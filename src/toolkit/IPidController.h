// What every Zelto PID controller offers besides its own Update: reading, saving and restoring its
// error state, resetting it, and swapping its gains.
#pragma once
#include <memory>

#include "toolkit/PidSettings.h"
#include "toolkit/PidState.h"

namespace Zelto {

template <class T>
class IPidController {
public:
    virtual ~IPidController() = default;
    virtual PidState<T> State() const = 0;
    virtual T ErrorSum() const = 0;
    virtual T PrevError() const = 0;
    // Reloads the error state; whether the controller has started is left as it is.
    virtual void Restore(const PidState<T>& state) = 0;
    // Back to zero state, as if never updated.
    virtual void Reset() = 0;
    virtual void SetSettings(std::shared_ptr<PidSettings> settings) = 0;
};

}  // namespace Zelto
