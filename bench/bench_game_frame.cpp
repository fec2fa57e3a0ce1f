// The whole game, as the executable builds it (headless, 540 x 960, autoplay of every level), probed
// frame by frame in one process: heap allocations per frame in the steady state (frames more than a
// second away from a level's start or end) and the time of each level-start frame. The
// data folder lives in memory (/dev/shm when there is one), so the synchronous save at a level's
// start costs no disk flushes. Several runs; medians across them.
//
//   bench_game_frame [--runs 5] [--no-render] [--levels 12] [--quick]
//
// --quick (CI smoke run): one run of two levels.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "AllocationCounter.h"
#include "engine/audio/Audio.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/platform/Platform.h"
#include "engine/render/Host.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "frame/flow/AutoPlayer.h"
#include "frame/Data.h"
#include "frame/flow/MainManager.h"
#include "sdk/SdkSystem.h"

namespace {

struct RunResult {
    std::vector<double> steadyAllocations;     // per steady frame
    std::map<int, double> levelStartMs;        // level number (1-based, in play order) -> frame time
    std::map<int, double> levelStartAllocations;
    int frames = 0;
    int levelEnds = 0;
};

std::string DataFolder() {
    std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    return (base / ("springhand-bench-frame-" + std::to_string(getpid()))).string();
}

bool Run(bool render, int levels, RunResult& out) {
    std::string dir = DataFolder();
    std::filesystem::remove_all(dir);
    {
        eng::EngineOptions eo;
        eo.headless = true;
        eng::Engine engine(eo);
        eng::PlatformOptions po;
        po.dataDir = dir;
        eng::Platform& platform = engine.AddSystem<eng::Platform>(engine, po);
        engine.AddSystem<sdk::SdkSystem>(engine, sdk::SdkConfig{}, platform.dataFolder().path());
        engine.AddSystem<eng::Resources>(engine);
        eng::HostOptions ho;
        ho.headless = true;
        ho.noRender = !render;
        ho.width = 540;
        ho.height = 960;
        eng::Host::Create(engine, ho);
        engine.AddSystem<eng::Physics2D>(engine);
        engine.AddSystem<eng::EventSystem>(engine);
        engine.AddSystem<eng::CanvasRenderer>(engine);
        eng::AudioOptions ao;
        ao.output = eng::AudioOutput::Loopback;
        engine.AddSystem<eng::Audio>(engine, ao);
        if (!eng::LoadScene(engine, "Scenes/Main")) return false;
        MainManager* main = MainManager::Find(engine.scene());
        if (!main) return false;
        engine.scene().CreateObject("AutoPlayer")->AddComponent<AutoPlayer>();

        using Clock = std::chrono::steady_clock;
        std::vector<double> perFrame;  // allocations of each frame
        std::vector<int> changes;       // frames that started or ended a level
        while (!engine.quitRequested() && engine.frameCount() < 100000) {
            int started = main->levelsStarted;
            int ends = main->levelsCleared + main->levelsFailed + main->levelsRetried;
            uint64_t a0 = bench::Allocations();
            auto t0 = Clock::now();
            engine.Frame();
            auto t1 = Clock::now();
            double allocations = static_cast<double>(bench::Allocations() - a0);
            ++out.frames;
            int endsNow = main->levelsCleared + main->levelsFailed + main->levelsRetried;
            if (main->levelsStarted != started) {
                out.levelStartMs[main->levelsStarted] = std::chrono::duration<double, std::milli>(t1 - t0).count();
                out.levelStartAllocations[main->levelsStarted] = allocations;
            }
            if (main->levelsStarted != started || endsNow != ends) changes.push_back(out.frames - 1);
            perFrame.push_back(allocations);
            out.levelEnds = endsNow;
            if (endsNow >= levels) break;
        }
        // Steady: more than a second away from any level start or end (the level change before a
        // start, the clear screen after an end) and past the first two seconds.
        size_t next = 0;
        for (size_t f = 120; f < perFrame.size(); ++f) {
            while (next < changes.size() && changes[next] + 60 < static_cast<int>(f)) ++next;
            if (next < changes.size() && changes[next] - 60 <= static_cast<int>(f)) continue;
            out.steadyAllocations.push_back(perFrame[f]);
        }
        Data::Reset();
    }
    std::filesystem::remove_all(dir);
    return true;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

double Mean(const std::vector<double>& v) {
    double s = 0;
    for (double x : v) s += x;
    return v.empty() ? 0 : s / static_cast<double>(v.size());
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 5, levels = 12;
    bool render = true;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--quick") {
            runs = 1;
            levels = 2;
        } else if (a == "--no-render") {
            render = false;
        } else if ((a == "--runs" || a == "--levels") && i + 1 < argc) {
            (a == "--runs" ? runs : levels) = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: bench_game_frame [--runs N] [--levels N] [--no-render] [--quick]\n");
            return 2;
        }
    }
    eng::Log::SetQuiet(true);
    std::vector<double> steadyMeans, steadyMedians, steadyMax;
    std::map<int, std::vector<double>> startMs, startAllocations;
    for (int r = 0; r < runs; ++r) {
        RunResult res;
        if (!Run(render, levels, res)) {
            std::fprintf(stderr, "bench_game_frame: the main scene could not be started\n");
            return 1;
        }
        if (res.levelEnds < levels) {
            std::fprintf(stderr, "bench_game_frame: only %d of %d levels ended in %d frames\n", res.levelEnds, levels,
                         res.frames);
            return 1;
        }
        steadyMeans.push_back(Mean(res.steadyAllocations));
        steadyMedians.push_back(Median(res.steadyAllocations));
        steadyMax.push_back(res.steadyAllocations.empty()
                                ? 0
                                : *std::max_element(res.steadyAllocations.begin(), res.steadyAllocations.end()));
        for (auto& [level, ms] : res.levelStartMs) startMs[level].push_back(ms);
        for (auto& [level, n] : res.levelStartAllocations) startAllocations[level].push_back(n);
    }
    std::printf("whole game, %s, %d levels, median of %d runs\n", render ? "rendered 540x960" : "not rendered", levels,
                runs);
    std::printf("allocations per steady frame: mean %.1f, median %.1f, most %.0f\n", Median(steadyMeans),
                Median(steadyMedians), Median(steadyMax));
    std::printf("%8s %14s %14s\n", "level", "start ms", "start allocs");
    for (auto& [level, v] : startMs)
        std::printf("%8d %14.3f %14.0f\n", level, Median(v), Median(startAllocations[level]));
    return 0;
}
