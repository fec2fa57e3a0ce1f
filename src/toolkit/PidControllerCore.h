// The state, gains and control step shared by the Zelto PID controllers over a value type T (float
// or eng::Vector3). The step takes the error e and returns
//   kp * e + ki * (integral up to the previous step) + kd * de/dt,
// then adds the step to the integral by the trapezoid rule. The derivative term is left out on the
// first step (there is no previous error yet) and whenever deltaTime is 0 or less.
#pragma once
#include <memory>
#include <stdexcept>

#include "toolkit/IPidController.h"

namespace Zelto {

template <class T>
class PidControllerCore : public IPidController<T> {
public:
    PidState<T> state;
    std::shared_ptr<PidSettings> settings;
    bool started = false;

    explicit PidControllerCore(std::shared_ptr<PidSettings> settings_) { SetSettings(std::move(settings_)); }

    PidState<T> State() const override { return state; }
    T ErrorSum() const override { return state.eSum; }
    T PrevError() const override { return state.prevE; }
    void Restore(const PidState<T>& s) override { state = s; }
    void Reset() override {
        state = PidState<T>();
        started = false;
    }
    void SetSettings(std::shared_ptr<PidSettings> s) override {
        // A controller without gains cannot produce an output; refuse it where it is made.
        if (!s) throw std::invalid_argument("PID controller settings must not be null");
        settings = std::move(s);
    }

protected:
    T Step(T e, float deltaTime) {
        const PidSettings& g = *settings;
        T output = e * g.kp + state.eSum * g.ki;
        state.eSum += (e + state.prevE) * 0.5f * deltaTime;
        if (deltaTime > 0.0f && started) output += (e - state.prevE) * g.kd / deltaTime;
        state.prevE = e;
        started = true;
        return output;
    }
};

}  // namespace Zelto
