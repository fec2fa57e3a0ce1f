// Main-thread cost of the sound manager: PlaySe of a clip that is not loaded yet (the decode goes
// to the loader thread; only the request is made here), PlaySe of a cached clip (stop and restart
// of a channel), and one step of the manager with every SE channel playing.
#include <benchmark/benchmark.h>

#include "engine/audio/Audio.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "service/SoundManager.h"

namespace {

struct World {
    eng::Engine engine;
    eng::Audio* audio;
    Zelto::SoundManager* sm;
    World() {
        eng::Log::SetQuiet(true);
        engine.AddSystem<eng::Resources>(engine);
        audio = &engine.AddSystem<eng::Audio>(engine);
        eng::SceneObject* obj = engine.scene().CreateObjectUnderConstruction("SoundManager", nullptr);
        sm = obj->AddComponent<Zelto::SoundManager>();
        sm->autoUpdate = false;
        engine.scene().FinishConstruction(obj);
    }
};

void BM_PlaySeNotLoaded(benchmark::State& state) {
    World w;
    for (auto _ : state) {
        state.PauseTiming();
        w.audio->WaitForLoads();
        w.sm->ManualUpdate(0.0f);
        w.sm->StopAllSe();
        w.sm->UnloadUnused();
        state.ResumeTiming();
        benchmark::DoNotOptimize(w.sm->PlaySe("DragStart", -20.0f));
    }
}
BENCHMARK(BM_PlaySeNotLoaded);

void BM_PlaySeCached(benchmark::State& state) {
    World w;
    w.sm->Preload("DragStart");
    w.audio->WaitForLoads();
    w.sm->ManualUpdate(0.0f);
    for (auto _ : state) benchmark::DoNotOptimize(w.sm->PlaySe("DragStart", -20.0f));
}
BENCHMARK(BM_PlaySeCached);

void BM_ManualUpdateFourChannels(benchmark::State& state) {
    World w;
    for (const char* n : {"LevelClear", "LevelStart1", "LevelStart2", "ClearZone"}) w.sm->Preload(n);
    w.audio->WaitForLoads();
    w.sm->ManualUpdate(0.0f);
    for (const char* n : {"LevelClear", "LevelStart1", "LevelStart2", "ClearZone"}) w.sm->PlaySe(n, -10.0f, true);
    for (auto _ : state) w.sm->ManualUpdate(1.0f / 60.0f);
}
BENCHMARK(BM_ManualUpdateFourChannels);

}  // namespace

BENCHMARK_MAIN();
