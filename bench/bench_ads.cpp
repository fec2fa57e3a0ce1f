// Heap allocations and cost of a frame while the ad layer idles in its steady states: an
// interstitial loaded and waiting for its slot, and a shown ad waiting for its close. The global
// operator new of this binary counts every allocation, so "allocs/frame" is exact. The baseline is
// the same engine frame without the ad layer; "ratio" is our frame's time over the baseline's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "ads/AdService.h"
#include "ads/ScalabilityAdWrapperLauncher.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderPipelineAsset.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "sdk/SdkSystem.h"
#include "service/hub/SystemService.h"

#include "AllocationCounter.h"

using bench::g_allocations;

namespace {

struct World {
    std::unique_ptr<eng::Engine> engine;
    Zelto::HyperCasual::SystemService* hub = nullptr;
    Zelto::HyperCasual::AdService* ad = nullptr;
    sdk::SdkSystem* sdks = nullptr;

    explicit World(bool ads) {
        eng::Log::SetQuiet(true);
        engine = std::make_unique<eng::Engine>(eng::EngineOptions{});
        eng::PlatformOptions po;
        po.dataDir = "";
        po.reachabilityProbe = [] { return eng::Reachability::ReachableViaLocalAreaNetwork; };
        engine->AddSystem<eng::Platform>(*engine, std::move(po));
        engine->AddSystem<eng::RenderSystem>(*engine, nullptr);
        engine->AddSystem<eng::Resources>(*engine, SH_SOURCE_CONTENT_DIR);
        sdk::SdkConfig config;
        config.mediation.initDelayFrames = 2;
        config.mediation.interstitial.fillRate = 1.0;
        // A shown banner loads (and pays) again every 30 s, which allocates for its callbacks and
        // events; the steady state between two refreshes is what is measured here.
        config.mediation.bannerRefreshSeconds = 1e12;
        sdks = &engine->AddSystem<sdk::SdkSystem>(*engine, config, "");
        eng::SceneObject* services = engine->scene().CreateObject("Services");
        hub = services->AddComponent<Zelto::HyperCasual::SystemService>();
        hub->resolutionSettings.urpAssets = {std::make_shared<eng::RenderPipelineAsset>("Only", 1024)};
        if (ads) {
            ad = services->AddComponent<Zelto::HyperCasual::AdService>();
            hub->adService = ad;
            eng::SceneObject* next = engine->scene().CreateObject("EmergencyNextButton");
            next->AddComponent<eng::RectTransform>();
            ad->emergencyNextButton = next->AddComponent<eng::Button>();
        }
        hub->ManualStart({}, {});
        if (ads) Zelto::HyperCasual::ScalabilityAdWrapperLauncher::Launch(*engine);
        for (int i = 0; i < 600 && !(ad && hub->InterstitialReady()); ++i) engine->Frame(1.0f / 60.0f);
        engine->Frame(1.0f / 60.0f);
    }
};

eng::Routine Show(Zelto::HyperCasual::SystemService* hub) {
    eng::Routine show = hub->CoShowInterstitial();
    co_yield std::move(show);
}

double g_baselineAllocs = 0.0;  // allocations per frame of the baseline (the platform's own)
double g_baselineSeconds = 0.0;

void Measure(benchmark::State& state, World& w, const char* label, bool baseline = false) {
    for (int i = 0; i < 60; ++i) w.engine->Frame(1.0f / 60.0f);  // settle
    uint64_t before = g_allocations;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) w.engine->Frame(1.0f / 60.0f);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                     static_cast<double>(state.iterations());
    double allocs = static_cast<double>(g_allocations - before) / static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = allocs;
    if (baseline) {
        g_baselineAllocs = allocs;
        g_baselineSeconds = seconds;
    } else {
        state.counters["ad allocs/frame"] = allocs - g_baselineAllocs;
        if (g_baselineSeconds > 0) state.counters["ratio"] = seconds / g_baselineSeconds;
    }
    state.SetLabel(label);
}

void BM_FrameWithoutAds(benchmark::State& state) {
    World w(false);
    Measure(state, w, "baseline: hub, no ad layer", true);
}

void BM_FrameInterstitialLoadedWaiting(benchmark::State& state) {
    World w(true);
    if (!w.hub->InterstitialReady()) state.SkipWithError("the interstitial did not load");
    Measure(state, w, "interstitial ready, banner shown");
}

void BM_FrameAdShownWaitingForClose(benchmark::State& state) {
    World w(true);
    w.ad->StartCoroutine(Show(w.hub));
    for (int i = 0; i < 60 * 6; ++i) w.engine->Frame(1.0f / 60.0f);  // past the countdown and the emergency wait
    if (!w.hub->AdPlaying()) state.SkipWithError("the ad is not on screen");
    Measure(state, w, "ad on screen, close and emergency buttons shown");
}

BENCHMARK(BM_FrameWithoutAds);
BENCHMARK(BM_FrameInterstitialLoadedWaiting);
BENCHMARK(BM_FrameAdShownWaitingForClose);

}  // namespace

BENCHMARK_MAIN();
