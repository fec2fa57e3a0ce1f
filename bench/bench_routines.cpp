// Cost of stepping hand-driven routines, and how many heap allocations a step makes. The global
// operator new of this binary counts every allocation, so "allocs/step" is exact: a step of a
// routine that yields nothing must allocate nothing; a numeric wait allocates its CoWait routine.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <new>

#include "engine/core/Engine.h"
#include "frame/ManualCoroutine.h"

#include "AllocationCounter.h"

using bench::g_allocations;

namespace {

eng::Routine YieldNothingForever() {
    for (;;) co_yield nullptr;
}

eng::Routine Leaf() { co_yield nullptr; }

// Every step runs a nested routine to its end and then waits a frame.
eng::Routine NestEveryStep() {
    for (;;) co_yield Leaf();
}

// Every step starts a zero-second wait: one CoWait routine per wait.
eng::Routine WaitZeroForever() {
    for (;;) co_yield 0;
}

void RunSteps(benchmark::State& state, eng::Routine routine) {
    eng::Engine engine;
    engine.Frame();
    ManualCoroutine driver(std::move(routine), true);
    uint64_t before = g_allocations;
    for (auto _ : state) benchmark::DoNotOptimize(driver.MoveNext());
    state.counters["allocs/step"] =
        static_cast<double>(g_allocations - before) / static_cast<double>(state.iterations());
}

void BM_MoveNextYieldNothing(benchmark::State& state) { RunSteps(state, YieldNothingForever()); }
void BM_MoveNextNestedRoutine(benchmark::State& state) { RunSteps(state, NestEveryStep()); }
void BM_MoveNextNumericWait(benchmark::State& state) { RunSteps(state, WaitZeroForever()); }

BENCHMARK(BM_MoveNextYieldNothing);
BENCHMARK(BM_MoveNextNestedRoutine);
BENCHMARK(BM_MoveNextNumericWait);

}  // namespace

BENCHMARK_MAIN();
