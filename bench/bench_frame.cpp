// Per-frame cost of the engine's frame loop: an empty scene, and a scene of 1000 objects with one
// trivial component each (every phase walks them). Headless frames of 1/60 s.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace {

class Trivial : public eng::Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

void BM_EmptySceneFrame(benchmark::State& state) {
    eng::Engine engine;
    for (auto _ : state) engine.Frame();
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_FrameWithTrivialComponents(benchmark::State& state) {
    eng::Engine engine;
    const auto count = state.range(0);
    for (int64_t i = 0; i < count; ++i) engine.scene().CreateObject("Item")->AddComponent<Trivial>();
    engine.Frame();  // Start of every component
    for (auto _ : state) engine.Frame();
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["ns/component"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_EmptySceneFrame);
BENCHMARK(BM_FrameWithTrivialComponents)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
