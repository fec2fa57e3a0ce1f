// LineGenerator.Generate on a tube of 100 children with the whole point pipeline on (resample,
// B-spline, resample), as when `_update` regenerates it every frame. The replaced operator new of
// this binary counts every allocation, so "allocs/regen" is exact: after warm-up a regeneration
// must allocate nothing. "Moving" wobbles the children every frame; its warm-up covers one whole
// wobble period so the lists have reached their largest size.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "toolkit/LineGenerator.h"

#include "AllocationCounter.h"

using bench::g_allocations;

namespace {

constexpr int kChildren = 100;
constexpr int kWobblePeriod = 120;  // frames

eng::Vector3 ChildPosition(int i, int frame) {
    const float s = static_cast<float>(i) * 0.5f;
    const float wobble = 0.3f * std::sin(6.2831853f * static_cast<float>(frame % kWobblePeriod) / kWobblePeriod + s);
    return {3.0f * std::cos(s * 0.3f) + wobble, s * 0.4f, 3.0f * std::sin(s * 0.3f)};
}

struct Tube {
    eng::Engine engine;
    eng::SceneObject* root = engine.scene().CreateObject("Tube");
    LineGenerator* generator = root->AddComponent<LineGenerator>();
    Tube() {
        for (int i = 0; i < kChildren; ++i)
            engine.scene().CreateObject("P" + std::to_string(i), root)->transform()->SetPosition(ChildPosition(i, 0));
    }
    void Move(int frame) {
        for (int i = 0; i < kChildren; ++i) root->GetChild(static_cast<size_t>(i))->transform()->SetPosition(ChildPosition(i, frame));
    }
};

void Report(benchmark::State& state, const Tube& tube, uint64_t allocations) {
    const double n = static_cast<double>(state.iterations());
    state.counters["allocs/regen"] = benchmark::Counter(static_cast<double>(allocations) / n);
    state.counters["vertices"] = static_cast<double>(tube.generator->mesh()->vertexCount());
    state.counters["triangles"] = static_cast<double>(tube.generator->mesh()->triangles().size() / 3);
    state.SetItemsProcessed(state.iterations());
}

void BM_GenerateStatic(benchmark::State& state) {
    Tube tube;
    for (int i = 0; i < 3; ++i) tube.generator->Generate();
    const uint64_t before = g_allocations;
    for (auto _ : state) {
        tube.generator->Generate();
        benchmark::DoNotOptimize(tube.generator->mesh().get());
    }
    Report(state, tube, g_allocations - before);
}
BENCHMARK(BM_GenerateStatic)->Unit(benchmark::kMicrosecond);

void BM_GenerateMoving(benchmark::State& state) {
    Tube tube;
    int frame = 0;
    for (; frame < kWobblePeriod; ++frame) {
        tube.Move(frame);
        tube.generator->Generate();
    }
    uint64_t allocations = 0;
    for (auto _ : state) {
        tube.Move(frame++);
        const uint64_t before = g_allocations;
        tube.generator->Generate();
        allocations += g_allocations - before;
        benchmark::DoNotOptimize(tube.generator->mesh().get());
    }
    Report(state, tube, allocations);
}
BENCHMARK(BM_GenerateMoving)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
