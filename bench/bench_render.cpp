// A 720 x 1280 frame of the software renderer: 500 procedural sprites with outlines, 10 lines, 20
// texts on the UI canvas and a particle burst, compared with a bare clear and present of the same target in the same run
// (counter "x_bare": how many bare frames one scene frame costs).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Host.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using Clock = std::chrono::steady_clock;

// Holds the engine and the host that Create returned for it. Everything a benchmark builds lives
// in its own instance, so the scene of one never adds work to the other.
struct World {
    std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
    eng::Host* host;
    World() {
        eng::HostOptions o;
        o.headless = true;
        o.width = 720;
        o.height = 1280;
        host = &eng::Host::Create(*engine, o);
        engine->AddSystem<eng::Resources>(*engine);  // the texts' font
        engine->AddSystem<eng::CanvasRenderer>(*engine);
    }
    // One bare frame: clear and present, nothing else.
    void Bare() {
        SDL_Renderer* r = host->renderer();
        // A null target selects the default one again. If a scene frame left a texture bound, the
        // clear would otherwise hit that texture and not the frame being presented.
        SDL_SetRenderTarget(r, nullptr);
        SDL_SetRenderDrawColor(r, 30, 60, 90, 255);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
    }
    void BuildScene() {
        auto& scene = engine->scene();
        auto* camObj = scene.CreateObject("Camera");
        camObj->tag = "MainCamera";
        camObj->transform()->SetPosition({0, 0, -10});
        camObj->AddComponent<eng::Camera>()->orthographicSize = 5;
        // The fixed seed gives every run the same sprites, which keeps timings comparable. All
        // values come from this one generator, so adding or moving a draw changes every sprite
        // after it.
        eng::Random rng(7);
        const eng::SpriteShape shapes[] = {eng::SpriteShape::Circle, eng::SpriteShape::Box,
                                           eng::SpriteShape::RoundedBox, eng::SpriteShape::Capsule};
        for (int i = 0; i < 500; ++i) {
            auto* o = scene.CreateObject("Sprite");
            // The centres spread over 5.2 by 9.2 units, close to the shape of the target (0.565
            // against 720 / 1280 = 0.5625).
            o->transform()->SetPosition({rng.Range(-2.6f, 2.6f), rng.Range(-4.6f, 4.6f), 0});
            o->transform()->SetRotation(eng::Quaternion::Euler(0, 0, rng.Range(0.0f, 360.0f)));
            auto* s = o->AddComponent<eng::SpriteRenderer>();
            // The shape repeats every 4 sprites and the sorting order every 3, so all 12 pairs
            // occur and two sprites created in a row never share either. Sprite 7, for example, is
            // a capsule with order 1.
            s->shape = shapes[i % 4];
            float d = rng.Range(0.2f, 0.6f);
            s->size = {d, s->shape == eng::SpriteShape::Capsule ? d * 2 : d};
            s->color = eng::Color(rng.Value(), rng.Value(), rng.Value(), 1);
            s->outlineColor = eng::Color::black();
            s->outlineWidth = 0.03f;
            s->sortingOrder = i % 3;
        }
        for (int i = 0; i < 10; ++i) {
            auto* o = scene.CreateObject("Line");
            auto* l = o->AddComponent<eng::LineRenderer>();
            for (int k = 0; k < 8; ++k) l->positions.push_back({-2.5f + k * 0.7f, -4.5f + i * 0.9f + (k % 2) * 0.3f, 0});
            l->startWidth = 0.08f;
            l->endWidth = 0.03f;
            l->sortingOrder = 5;
        }
        auto* canvasObj = scene.CreateObject("Canvas");
        canvasObj->AddComponent<eng::RectTransform>();
        canvasObj->AddComponent<eng::Canvas>();
        for (int i = 0; i < 20; ++i) {
            auto* o = scene.CreateObject("Text", canvasObj);
            auto* rt = o->AddComponent<eng::RectTransform>();
            rt->anchorMin = rt->anchorMax = {0.5f, 1.0f};
            // The offset counts down from the top centre: -60 for the first text, -1770 for the
            // last. At 80 high and 90 apart, neighbours keep a gap of 10.
            rt->anchoredPosition = {0, -60.0f - 90.0f * i};
            rt->sizeDelta = {900, 80};
            auto* t = o->AddComponent<eng::Text>();
            t->text = "Level " + std::to_string(i + 1) + ": put the candy in the box!";
            t->fontSize = 48;
            t->alignment = eng::TextAnchor::MiddleCenter;
        }
        auto* fx = scene.CreateObject("Burst");
        auto* ps = fx->AddComponent<eng::ParticleSystem>();
        ps->looping = true;
        ps->duration = 1.0f;
        // 150 particles at the start of each loop. Lifetime and loop length are both one second,
        // so a new burst replaces the old one as it expires and the particle load lasts however
        // long the benchmark runs.
        ps->bursts = {{0.0f, 150}};
        ps->startLifetime = 1.0f;
        ps->sortingOrder = 6;
    }
};

// Mean seconds per bare frame, with one clock reading around all n frames so that the cost of
// reading the clock is spread out. n must be above zero.
double SecondsPerBareFrame(World& w, int n) {
    auto t0 = Clock::now();
    for (int i = 0; i < n; ++i) w.Bare();
    return std::chrono::duration<double>(Clock::now() - t0).count() / n;
}

void BM_BareClearPresent(benchmark::State& state) {
    World w;
    for (auto _ : state) w.Bare();
}
BENCHMARK(BM_BareClearPresent)->Unit(benchmark::kMillisecond);

void BM_SceneFrame(benchmark::State& state) {
    World w;
    w.BuildScene();
    for (int i = 0; i < 5; ++i) w.engine->Frame();  // textures uploaded, burst in flight
    // Measured on the same world and renderer as the scene frames, but before the timed loop, so
    // it adds nothing to the benchmark's own time.
    const double bare = SecondsPerBareFrame(w, 100);
    double total = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        w.engine->Frame();
        total += std::chrono::duration<double>(Clock::now() - t0).count();
        ++frames;
    }
    auto* rs = eng::RenderSystem::Of(*w.engine);
    // Ratio of two means: 100 scene frames taking 2 s are 20 ms each, and against a bare frame of
    // 0.5 ms that gives 40.
    state.counters["x_bare"] = frames > 0 ? (total / frames) / bare : 0.0;
    state.counters["bare_ms"] = bare * 1e3;
    state.counters["draw_calls"] = rs->stats().drawCalls;
    state.counters["triangles"] = rs->stats().triangles;
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
