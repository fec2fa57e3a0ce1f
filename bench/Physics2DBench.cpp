// Cost of one 2D physics step with a water emitter's worth of droplets (400 circle bodies) piled in
// a box, and of a grab's ray cast into that pile.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"

using namespace eng;

namespace {

// Builds the pile that both benchmarks share, then times physics calls made directly on the
// system, so no engine frame is in the figures. Drops fill rows of 20 from the bottom up: drop 45
// is column 5, row 2, at (-1.2, 0.72). The 0.26 spacing exceeds the 0.24 diameter, so neighbours
// start apart and touch only once steps have run.
void BuildPile(Engine& engine, int droplets) {
    Physics2D::Of(engine);
    auto wall = [&](Vector2 pos, Vector2 size) {
        SceneObject* o = engine.scene().CreateObject("Wall");
        o->transform()->SetPosition(pos);
        o->AddComponent<BoxCollider2D>()->size = size;
    };
    wall({0, -0.5f}, {6, 1});
    wall({-3.5f, 5}, {1, 10});
    wall({3.5f, 5}, {1, 10});
    for (int i = 0; i < droplets; ++i) {
        SceneObject* o = engine.scene().CreateObject("Drop");
        o->transform()->SetPosition({-2.5f + (i % 20) * 0.26f, 0.2f + (i / 20) * 0.26f, 0});
        o->AddComponent<Rigidbody2D>();
        o->AddComponent<CircleCollider2D>()->radius = 0.12f;
    }
}

void BM_StepWithDroplets(benchmark::State& state) {
    Log::SetQuiet(true);
    Engine engine;
    engine.time.fixedDeltaTime = 0.01f;
    BuildPile(engine, static_cast<int>(state.range(0)));
    auto& physics = Physics2D::Of(engine);
    // 100 steps of 0.01 make one simulated second, run before timing starts.
    for (int i = 0; i < 100; ++i) physics.FixedStep(0.01f);  // let the pile settle into contact
    for (auto _ : state) {
        physics.FixedStep(0.01f);
        physics.AfterFixedStep();
    }
    // Read after the loop, so it reflects the last step and costs no measured time.
    state.counters["contacts"] = static_cast<double>(physics.contactCount());
}
BENCHMARK(BM_StepWithDroplets)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

void BM_GrabRaycast(benchmark::State& state) {
    Log::SetQuiet(true);
    Engine engine;
    BuildPile(engine, 400);
    auto& physics = Physics2D::Of(engine);
    // No step runs here, so the drops keep their starting grid. The origin lies inside drop 90,
    // centred at (0.1, 1.24): 0.06 away, within its 0.12 radius.
    for (auto _ : state) benchmark::DoNotOptimize(physics.RaycastAll({0.1f, 1.3f}, {0, 0}));
}
BENCHMARK(BM_GrabRaycast)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
