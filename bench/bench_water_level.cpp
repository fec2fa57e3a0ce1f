// A water level at its limit: the pouring level (Levels/Level_019) run until its emitter holds its
// 400 droplets, then whole frames (physics, gimmicks, both cameras, the water effect and the
// software renderer at 540 x 960), the rendering alone, and for comparison a frame of the first
// level. Counters: droplets alive and heap allocations per frame once the pool is full.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "AllocationCounter.h"
#include "engine/content/Prefab.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/platform/InputState.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Host.h"
#include "engine/render/RenderSystem.h"
#include "frame/Data.h"
#include "frame/ManualCoroutine.h"
#include "level/Level.h"
#include "level/gimmicks/LevelWater.h"

namespace {

// Steps the level's start routine once per frame, as the level loop does.
class Driver : public eng::Component {
public:
    std::unique_ptr<ManualCoroutine> routine;
    void Update() override {
        if (routine) routine->MoveNext();
    }
};

struct WaterWorld {
    std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
    LevelWater* water = nullptr;
    std::string error;

    explicit WaterWorld(const char* levelPath = "Levels/Level_019") {
        eng::Log::SetQuiet(true);
        std::string dir = (std::filesystem::temp_directory_path() / "springhand-bench-water").string();
        std::filesystem::remove_all(dir);
        eng::PlatformOptions po;
        po.dataDir = dir;
        engine->AddSystem<eng::Platform>(*engine, po);
        engine->AddSystem<eng::Resources>(*engine);
        eng::HostOptions ho;
        ho.headless = true;
        ho.width = 540;
        ho.height = 960;
        eng::Host::Create(*engine, ho);
        eng::Physics2D::Of(*engine);
        Data::Initialize(*engine);
        eng::SceneObject* camObj = engine->scene().CreateObject("MainCamera");
        camObj->tag = "MainCamera";
        camObj->transform()->SetPosition({0, 0, -10});
        auto* cam = camObj->AddComponent<eng::Camera>();
        cam->orthographicSize = 8;
        cam->cullingMask = ~(1 << 4);  // the droplets are the water camera's
        Data::game->mainCamera = cam;
        auto prefab = engine->GetSystem<eng::Resources>()->Load<eng::Prefab>(levelPath);
        if (!prefab) {
            error = std::string(levelPath) + " is missing";
            return;
        }
        eng::SceneObject* level = prefab->Instantiate(*engine->scene().CreateObject("LevelRoot"));
        Data::level = level->GetComponent<Level>();
        auto* driver = engine->scene().CreateObject("Driver")->AddComponent<Driver>();
        driver->routine = std::make_unique<ManualCoroutine>(Data::level->CoStartLevel(), true);
        water = level->GetComponentInChildren<LevelWater>();
        if (!water) {  // a level without water: just let it settle
            for (int i = 0; i < 120; ++i) engine->Frame();
            return;
        }
        for (int i = 0; i < 1200 && water->itemCount() < LevelWater::kMaxItems; ++i) engine->Frame();
        for (int i = 0; i < 60; ++i) engine->Frame();  // settled at the limit: every burst now finds none
        if (water->itemCount() < LevelWater::kMaxItems) error = "the emitter never reached its limit";
    }
    ~WaterWorld() {
        engine.reset();
        Data::Reset();
        eng::Log::SetQuiet(false);
    }
};

void WaterFrame(benchmark::State& state) {
    WaterWorld w;
    if (!w.error.empty()) {
        state.SkipWithError(w.error.c_str());
        return;
    }
    uint64_t before = bench::Allocations();
    for (auto _ : state) w.engine->Frame();
    state.counters["droplets"] = w.water->itemCount();
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(WaterFrame)->Unit(benchmark::kMillisecond);

// Allocations once the pile has also settled: the touching-pair slots keep their buffers, so the
// only allocations left are a new high of simultaneous touches (the first seconds at the limit).
void WaterFrameSettled(benchmark::State& state) {
    WaterWorld w;
    if (!w.error.empty()) {
        state.SkipWithError(w.error.c_str());
        return;
    }
    for (int i = 0; i < 1800; ++i) w.engine->Frame();  // 30 s more at the limit
    uint64_t before = bench::Allocations();
    for (auto _ : state) w.engine->Frame();
    state.counters["droplets"] = w.water->itemCount();
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(WaterFrameSettled)->Unit(benchmark::kMillisecond)->Iterations(600);

void WaterRenderOnly(benchmark::State& state) {
    WaterWorld w;
    if (!w.error.empty()) {
        state.SkipWithError(w.error.c_str());
        return;
    }
    eng::RenderSystem* rs = eng::RenderSystem::Of(*w.engine);
    uint64_t before = bench::Allocations();
    for (auto _ : state) rs->Render();
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(WaterRenderOnly)->Unit(benchmark::kMillisecond);

// The same frame of the first level (no water, a few bodies): what the water adds to a frame.
void PlainLevelFrame(benchmark::State& state) {
    WaterWorld w("Levels/Level_001");
    if (!w.error.empty()) {
        state.SkipWithError(w.error.c_str());
        return;
    }
    for (auto _ : state) w.engine->Frame();
}
BENCHMARK(PlainLevelFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
