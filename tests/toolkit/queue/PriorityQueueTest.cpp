/*
 * Exercises a fixed-capacity priority queue whose order comes from a type number or a comparer.
 * Most tests push a few values and compare the order in which they come out with a sorted list,
 * while a seeded random run checks against a plain vector. ToArray and the enumerator must leave
 * the contents in place, and calls that throw must not change the queue.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/PriorityQueue.h"

namespace {

// Empties the queue, so any check of its count or contents has to come before this call.
std::vector<int> Drain(PriorityQueue<int>& q) {
    std::vector<int> out;
    while (q.Count() > 0) out.push_back(q.Pop());
    return out;
}

TEST(PriorityQueue, TypeChoosesAscendingOrDescending) {
    const struct {
        int type;
        // Type 0 gives the smallest first; both non-zero types tried here, 1 and -3, give the
        // largest first.
        std::vector<int> order;
    } cases[] = {{0, {1, 4, 5}}, {1, {5, 4, 1}}, {-3, {5, 4, 1}}};
    for (auto& c : cases) {
        PriorityQueue<int> q(3, c.type);
        for (int v : {5, 1, 4}) q.Push(v);
        EXPECT_EQ(q.Peek(), c.order[0]);
        EXPECT_EQ(Drain(q), c.order) << "type " << c.type;
    }
}

TEST(PriorityQueue, RandomRunsWithDuplicatesComeOutSorted) {
    // The fixed seed yields the same sequence on each run, so a failing run number can be
    // reproduced.
    std::mt19937 rng(7);
    for (int run = 0; run < 50; ++run) {
        // Between 1 and 200. The capacity equals the number of pushes, so the queue cannot
        // overflow whatever the pops do.
        const int n = 1 + static_cast<int>(rng() % 200);
        PriorityQueue<int> q(n);
        std::vector<int> pushed;
        std::vector<int> popped;
        // Interleave pushes and pops so the sift-down runs on partly filled heaps too.
        for (int i = 0; i < n; ++i) {
            // Ten possible values make duplicates frequent.
            int v = static_cast<int>(rng() % 10);
            q.Push(v);
            pushed.push_back(v);
            if (rng() % 3 == 0) {
                int top = q.Pop();
                EXPECT_EQ(top, *std::min_element(pushed.begin(), pushed.end()));
                // Removes a single occurrence, so equal values still in the queue stay in the
                // reference list too.
                pushed.erase(std::find(pushed.begin(), pushed.end(), top));
            }
        }
        std::sort(pushed.begin(), pushed.end());
        EXPECT_EQ(Drain(q), pushed) << "run " << run;
    }
}

struct Job {
    int priority;
    std::string name;
    bool operator==(const Job&) const = default;
};

TEST(PriorityQueue, ComparerOrdersAndContainsUsesEquality) {
    // A negative result puts `a` first: for priorities 9 and 1 it is 1 - 9 = -8, so the higher
    // priority leaves earlier.
    PriorityQueue<Job> q(4, [](const Job& a, const Job& b) { return b.priority - a.priority; });
    q.Push({1, "low"});
    q.Push({9, "urgent"});
    q.Push({5, "mid"});
    EXPECT_TRUE(q.Contains({5, "mid"}));
    // Same key, different element: not contained.
    EXPECT_FALSE(q.Contains({5, "other"}));
    EXPECT_EQ(q.Pop().name, "urgent");
    EXPECT_FALSE(q.Contains({9, "urgent"}));
    EXPECT_EQ(q.Pop().name, "mid");
    EXPECT_EQ(q.Pop().name, "low");
}

TEST(PriorityQueue, ToArrayListsTheOutOrderAndKeepsTheQueue) {
    PriorityQueue<int> q(8);
    for (int v : {7, 3, 9, 3, 1}) q.Push(v);
    std::vector<int> array = q.ToArray();
    EXPECT_EQ(array, (std::vector<int>{1, 3, 3, 7, 9}));
    EXPECT_EQ(q.Count(), 5);
    // Popping after ToArray shows that the heap still works and was not just left with the right
    // count.
    EXPECT_EQ(q.Pop(), array[0]);
    EXPECT_EQ(q.ToArray(), (std::vector<int>{3, 3, 7, 9}));
}

TEST(PriorityQueue, EnumerationRefillsTheQueueEvenWhenLeftEarly) {
    PriorityQueue<int> q(8, 1);
    for (int v : {2, 8, 5, 1}) q.Push(v);
    std::vector<int> seen;
    for (int v : q.GetEnumerator()) seen.push_back(v);
    EXPECT_EQ(seen, (std::vector<int>{8, 5, 2, 1}));
    EXPECT_EQ(q.Count(), 4);

    // Leaving at 5 means 8 and 5 were visited but 2 and 1 were not. The enumerator is a temporary
    // of the loop and is destroyed on the way out, so the full count has to be back by the next
    // statement.
    for (int v : q.GetEnumerator()) {
        if (v == 5) break;
    }
    EXPECT_EQ(q.Count(), 4);
    EXPECT_EQ(Drain(q), (std::vector<int>{8, 5, 2, 1}));

    auto e = q.GetEnumerator();
    EXPECT_FALSE(e.MoveNext());  // empty queue: nothing to walk
}

TEST(PriorityQueue, CallerErrorsThrowAndLeaveTheQueueAsItWas) {
    PriorityQueue<int> q(2);
    EXPECT_THROW(q.Pop(), std::out_of_range);
    EXPECT_THROW(q.Peek(), std::out_of_range);
    EXPECT_EQ(q.Count(), 0);
    q.Push(4);
    q.Push(2);
    // The queue is at its capacity of 2. The rejected value must not stay behind, which the checks
    // of Count, Contains and the drained order confirm.
    EXPECT_THROW(q.Push(1), std::out_of_range);
    EXPECT_EQ(q.Count(), 2);
    EXPECT_FALSE(q.Contains(1));
    EXPECT_EQ(Drain(q), (std::vector<int>{2, 4}));
    EXPECT_THROW(PriorityQueue<int>(-1), std::invalid_argument);
    // A capacity of zero is valid, unlike a negative one, but the first push already fails.
    PriorityQueue<int> none(0);
    EXPECT_THROW(none.Push(1), std::out_of_range);
}

TEST(PriorityQueue, ClearEmptiesAndTheQueueIsReusable) {
    PriorityQueue<int> q(3);
    for (int v : {3, 2, 1}) q.Push(v);
    q.Clear();
    EXPECT_EQ(q.Count(), 0);
    EXPECT_FALSE(q.Contains(2));
    // Three pushes fill the capacity again, so this would throw if Clear had not released the
    // slots.
    for (int v : {6, 5, 4}) q.Push(v);
    EXPECT_EQ(Drain(q), (std::vector<int>{4, 5, 6}));
}

}  // namespace
