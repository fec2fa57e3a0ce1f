// Cost of stepping hand-driven routines, and how many heap allocations a step makes. The global
// operator new of this binary counts every allocation, so "allocs/step" is exact: a step of a
// routine that yields nothing must allocate nothing; a numeric wait allocates its CoWait routine.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <new>

#include "engine/core/Engine.h"
#include "frame/ManualCoroutine.h"

namespace {
uint64_t g_allocations = 0;

void* CountedAlloc(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* CountedAlignedAlloc(std::size_t size, std::align_val_t align) {
    ++g_allocations;
    std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return CountedAlloc(size); }
void* operator new[](std::size_t size) { return CountedAlloc(size); }
void* operator new(std::size_t size, std::align_val_t a) { return CountedAlignedAlloc(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return CountedAlignedAlloc(size, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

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
