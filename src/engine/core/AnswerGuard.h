// eng::AnswerGuard: hands an SDK a callback that reaches its owner only while the
// owner lives. The callback raises a signal shared with it and the guard (a member of the owner)
// keeps the one connection to that signal, so once the owner is gone a late answer reaches nobody.
//
//   _sdk->Initialize(_answers.Bind<bool>([this](bool ok) { OnInitComplete(ok); }));
#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Signal.h"

namespace eng {

class AnswerGuard {
public:
    template <class... Args>
    std::function<void(Args...)> Bind(std::type_identity_t<std::function<void(Args...)>> fn) {
        // Answers whose callback is gone (called and dropped by the SDK) need no connection any more:
        // an owner that asks many times keeps only the outstanding ones.
        std::erase_if(_answers, [](const Answer& a) { return a.signal.expired(); });
        auto answer = std::make_shared<Signal<Args...>>();
        _answers.push_back({answer, answer->Connect(std::move(fn))});
        return [answer](Args... args) { (*answer)(args...); };
    }
    size_t outstanding() const { return _answers.size(); }

private:
    struct Answer {
        std::weak_ptr<void> signal;
        Connection connection;
    };
    std::vector<Answer> _answers;
};

}  // namespace eng
