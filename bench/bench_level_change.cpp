// The level change between two levels: destroy the previous level, clone the next template and run
// its start step (sky, rig, HUD, spring settings), measured for the largest level of the list, as a
// share of a 60 fps frame (16.7 ms). Also the autoplay speed of whole runs is measured by the
// executable itself (see the README); this benchmark isolates the change.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/content/Prefab.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/platform/InputState.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "frame/Data.h"
#include "frame/ManualCoroutine.h"
#include "level/Level.h"

namespace {

void LevelChange(benchmark::State& state) {
    eng::Log::SetQuiet(true);
    // A folder of this run's own: two runs at once must not share a data folder.
    std::string dir = (std::filesystem::temp_directory_path() / "springhand-bench-level-XXXXXX").string();
    if (!::mkdtemp(dir.data())) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    struct RemoveAfterTheEngine {  // declared first: goes after the engine's last flush
        std::string dir;
        ~RemoveAfterTheEngine() {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    } cleanup{dir};
    eng::Engine engine;
    eng::PlatformOptions po;
    po.dataDir = dir;
    engine.AddSystem<eng::Platform>(engine, po);
    engine.AddSystem<eng::Resources>(engine);
    engine.AddSystem<eng::InputState>(engine);
    engine.AddSystem<eng::Physics2D>(engine);
    engine.AddSystem<eng::EventSystem>(engine);
    Data::Initialize(engine);
    eng::SceneObject* camera = engine.scene().CreateObject("MainCamera");
    camera->tag = "MainCamera";
    camera->AddComponent<eng::Camera>();
    Data::game->mainCamera = eng::Camera::Main(engine.scene());
    eng::SceneObject* root = engine.scene().CreateObject("LevelRoot");
    auto prefab = engine.GetSystem<eng::Resources>()->Load<eng::Prefab>("Levels/Level_012");
    if (!prefab) {
        state.SkipWithError("Levels/Level_012 is missing");
        return;
    }
    std::unique_ptr<ManualCoroutine> driver;
    for (auto _ : state) {
        if (Data::level) engine.scene().DestroyImmediate(Data::level->sceneObject());
        eng::SceneObject* clone = prefab->Instantiate(*root);
        Data::level = clone->GetComponent<Level>();
        driver = std::make_unique<ManualCoroutine>(Data::level->CoStartLevel(), true);
        benchmark::DoNotOptimize(driver.get());
    }
    double perChange = state.iterations() ? 1.0 : 0.0;
    (void)perChange;
    state.counters["objects"] = static_cast<double>(prefab->objectCount());
    driver.reset();
    Data::Reset();
    eng::Log::SetQuiet(false);
}
BENCHMARK(LevelChange)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
