/*
 * Checks that posted answers wait for Tick, run once their frames have passed and keep their post
 * order when due together.
 */
#include "sdk/SdkDispatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

TEST(SdkDispatcher, RunsAnswersAfterTheirFramesInPostOrder) {
    sdk::SdkDispatcher d;
    std::vector<std::string> ran;
    d.Post(3, [&] { ran.push_back("a3"); });
    d.Post(1, [&] { ran.push_back("b1"); });
    d.Post(3, [&] { ran.push_back("c3"); });
    d.Post(0, [&] { ran.push_back("d0"); });  // never in the same frame it was asked
    d.Tick();
    // Post(0) waits for one Tick just as Post(1) does, so b1 comes first by post order.
    EXPECT_EQ(ran, (std::vector<std::string>{"b1", "d0"}));
    d.Tick();
    EXPECT_EQ(ran.size(), 2u);
    d.Tick();
    EXPECT_EQ(ran, (std::vector<std::string>{"b1", "d0", "a3", "c3"}));
    EXPECT_EQ(d.Pending(), 0u);
}

TEST(SdkDispatcher, AnswerPostedByAnAnswerWaitsAndAThrowingOneDoesNotStopOthers) {
    sdk::SdkDispatcher d;
    int later = 0, after = 0;
    d.Post(1, [&] { d.Post(1, [&] { ++later; }); });
    d.Post(1, [] { throw std::runtime_error("boom"); });
    d.Post(1, [&] { ++after; });
    // The count of 3 includes the answer that threw, but not the one posted during this Tick.
    EXPECT_EQ(d.Tick(), 3);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(after, 1);
    d.Tick();
    EXPECT_EQ(later, 1);
}
