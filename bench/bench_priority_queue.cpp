// PriorityQueue against std::priority_queue: 1 000 000 push/pop pairs on a heap kept at a steady
// size, with the elements' own order and with a comparer, in the same run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <queue>
#include <vector>

#include "toolkit/PriorityQueue.h"

namespace {

// Times three queue adapters under one loop. BM_PushPopPairs builds the values and the contender,
// and Run first fills the queue to `size`, then does kPairs push/pop pairs per benchmark
// iteration. The queue is not rebuilt between iterations, so each one starts from what the
// previous one left, again with `size` elements.
constexpr int kPairs = 1000000;

// Pseudo-random values, the same for every contender.
std::vector<int> Values(size_t n) {
    std::vector<int> v(n);
    // The state must not be zero: the shifts and xors would then yield zero for ever.
    uint32_t s = 2463534242u;
    for (auto& x : v) {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        x = static_cast<int>(s & 0x7fffffff);
    }
    return v;
}

template <class Queue>
void Run(benchmark::State& state, Queue& q, const std::vector<int>& values, int size) {
    for (int i = 0; i < size; ++i) q.push(values[static_cast<size_t>(i)]);
    for (auto _ : state) {
        // 64 bits, since a million values near 2^31 add up to about 2 * 10^15.
        int64_t sum = 0;
        for (int i = 0; i < kPairs; ++i) {
            // Pushing before popping makes the heap peak at size + 1, which is the capacity the
            // contenders are built with. The last index read is size + kPairs - 1, the end of the
            // values.
            q.push(values[static_cast<size_t>(i + size)]);
            sum += q.pop();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPairs);
}

// Adapters so one loop drives every contender with the same calls.
struct OursAscending {
    PriorityQueue<int> q;
    explicit OursAscending(int cap) : q(cap, 0) {}
    void push(int v) { q.Push(v); }
    int pop() { return q.Pop(); }
};
struct OursComparer {
    PriorityQueue<int> q;
    explicit OursComparer(int cap)
        : q(cap, [](const int& a, const int& b) { return a < b ? -1 : (b < a ? 1 : 0); }) {}
    void push(int v) { q.Push(v); }
    int pop() { return q.Pop(); }
};
struct Std {
    std::priority_queue<int, std::vector<int>, std::greater<int>> q;
    explicit Std(int cap) {
        std::vector<int> storage;
        storage.reserve(static_cast<size_t>(cap));
        // std::priority_queue has no reserve of its own, so an empty vector with the capacity
        // already reserved is moved in.
        q = decltype(q)(std::greater<int>(), std::move(storage));
    }
    void push(int v) { q.push(v); }
    int pop() {
        int v = q.top();
        q.pop();
        return v;
    }
};

template <class Contender>
void BM_PushPopPairs(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const auto values = Values(static_cast<size_t>(size + kPairs));
    Contender c(size + 1);
    Run(state, c, values, size);
}

BENCHMARK_TEMPLATE(BM_PushPopPairs, OursAscending)
    ->Arg(16)
    ->Arg(1024)
    ->Arg(65536)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_PushPopPairs, OursComparer)
    ->Arg(16)
    ->Arg(1024)
    ->Arg(65536)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_PushPopPairs, Std)->Arg(16)->Arg(1024)->Arg(65536)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
