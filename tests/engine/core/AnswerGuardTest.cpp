#include "engine/core/AnswerGuard.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct Owner {
    eng::AnswerGuard answers;
    int heard = 0;
    std::function<void(int)> Ask() { return answers.Bind<int>([this](int v) { heard += v; }); }
};

TEST(AnswerGuard, AnAnswerReachesItsOwnerOnlyWhileTheOwnerLives) {
    auto owner = std::make_unique<Owner>();
    auto early = owner->Ask();
    auto late = owner->Ask();
    early(2);
    EXPECT_EQ(owner->heard, 2);
    owner.reset();
    late(5);  // the owner is gone: reaches nobody, touches nothing
}

TEST(AnswerGuard, AnOwnerThatAsksOftenKeepsOnlyItsOutstandingAnswers) {
    Owner owner;
    for (int i = 0; i < 1000; ++i) {
        auto answer = owner.Ask();
        answer(1);
    }  // each answer was called and dropped, as an SDK or file queue does
    auto pending = owner.Ask();
    EXPECT_EQ(owner.heard, 1000);
    EXPECT_EQ(owner.answers.outstanding(), 1u);
    pending(1);
    EXPECT_EQ(owner.heard, 1001);
}

}  // namespace
