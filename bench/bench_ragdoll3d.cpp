// The 3D toolkit's costs:
//  - BM_RagdollStep: the demo ragdoll (11 bodies, 10 driven joints, a floor, the virtual body's
//    trigger) stepped through our layer (Physics3D::Simulate: scene sync, Bullet step, drives,
//    write-back, contact events and their dispatch) against raw Bullet stepping the very same world
//    in the same run; `ratio` is layer time over raw time (goal: at most 1.10). The animation and
//    the joint followers run outside both timings, so both steps see a moving ragdoll.
//  - BM_Ragdoll3DFrame: one whole frame of the demo scene (physics, animation, camera framing, the
//    3D meshes through the software renderer) at 540 x 960.
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/content/Prefab.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Physics3DImpl.h"
#include "engine/render/Host.h"
#include "engine/render/RenderSystem.h"
#include "toolkit/ActiveRagdoll.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_RagdollStep(benchmark::State& state) {
    eng::Engine engine;
    auto& res = engine.AddSystem<eng::Resources>(engine);
    eng::Physics3D& physics = eng::Physics3D::Of(engine);
    auto floor = engine.scene().CreateObject("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<eng::BoxCollider>()->size = {20, 1, 20};
    auto prefab = res.Load<eng::Prefab>("Ragdoll3D/Ragdoll");
    eng::SceneObject* root = prefab->Instantiate(engine.scene());
    auto* ragdoll = root->GetComponentsInChildren<ActiveRagdoll>().front();
    auto* animator = ragdoll->virtualAnimator.get();
    const float dt = 0.02f;
    for (auto& c : root->GetComponentsInChildren<eng::Component>()) c->Start();
    float t = 0.0f;
    auto animate = [&] {
        t += dt;
        animator->Sample(t);
        for (auto& j : ragdoll->joints) j->FixedUpdate();
    };
    for (int i = 0; i < 50; ++i) {  // settle, shapes sized
        animate();
        physics.Simulate(dt);
        physics.AfterFixedStep();
    }
    btDiscreteDynamicsWorld& world = physics.impl().world;
    const int n = physics.substeps;
    double layer = 0.0, raw = 0.0;
    int64_t steps = 0;
    for (auto _ : state) {
        animate();
        auto a = Clock::now();
        physics.Simulate(dt);
        physics.AfterFixedStep();
        auto b = Clock::now();
        animate();
        world.stepSimulation(dt * (1.0f + 1e-5f), n, dt / static_cast<float>(n));
        auto c = Clock::now();
        layer += std::chrono::duration<double>(b - a).count();
        raw += std::chrono::duration<double>(c - b).count();
        ++steps;
    }
    state.counters["bodies"] = static_cast<double>(physics.bodyCount());
    state.counters["joints"] = static_cast<double>(physics.jointCount());
    state.counters["layer_us"] = steps ? layer / steps * 1e6 : 0.0;
    state.counters["raw_us"] = steps ? raw / steps * 1e6 : 0.0;
    state.counters["ratio"] = raw > 0 ? layer / raw : 0.0;
}
BENCHMARK(BM_RagdollStep)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_Ragdoll3DFrame(benchmark::State& state) {
    eng::Engine engine;
    eng::HostOptions o;
    o.headless = true;
    o.width = 540;
    o.height = 960;
    eng::Host::Create(engine, o);
    engine.AddSystem<eng::Resources>(engine);
    eng::Physics3D::Of(engine);
    eng::LoadScene(engine, "Scenes/Ragdoll3D");
    for (int i = 0; i < 60; ++i) engine.Frame();
    for (auto _ : state) engine.Frame();
    auto* rs = eng::RenderSystem::Of(engine);
    state.counters["triangles"] = rs ? rs->stats().triangles : 0;
}
BENCHMARK(BM_Ragdoll3DFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
