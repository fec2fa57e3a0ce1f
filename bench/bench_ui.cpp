// Cost of the UI per frame: a layout pass over a canvas of rows (image, button, wrapped label)
// stacked by a vertical layout group under a content-size fitter, and a frame with a tap that the
// event system hit-tests and delivers. Headless, no drawing.
#include <string>

#include <benchmark/benchmark.h>

#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/platform/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

// The click handlers capture this, so an instance must stay at its address; both benchmarks
// construct it in place. Members are destroyed in reverse order, so the connections go before the
// engine that holds their buttons.
struct UiScene {
    eng::Engine engine;
    eng::InputState* input;
    eng::Canvas* canvas;
    int clicks = 0;
    std::vector<eng::Connection> connections;

    explicit UiScene(int64_t rows) {
        input = &engine.AddSystem<eng::InputState>(engine);
        engine.AddSystem<eng::Resources>(engine);
        engine.AddSystem<eng::EventSystem>(engine);
        input->SetScreen({1080, 1920, 160});
        eng::SceneObject* root = engine.scene().CreateObject("Canvas");
        root->AddComponent<eng::RectTransform>();
        canvas = root->AddComponent<eng::Canvas>();
        root->AddComponent<eng::GraphicRaycaster>();
        eng::SceneObject* panel = engine.scene().CreateObject("Panel", root);
        panel->AddComponent<eng::RectTransform>()->sizeDelta = {900, 100};
        auto* group = panel->AddComponent<eng::VerticalLayoutGroup>();
        group->spacing = 4;
        group->childAlignment = eng::TextAnchor::UpperCenter;
        panel->AddComponent<eng::ContentSizeFitter>()->verticalFit = eng::FitMode::PreferredSize;
        for (int64_t i = 0; i < rows; ++i) {
            eng::SceneObject* row = engine.scene().CreateObject("Row" + std::to_string(i), panel);
            // The rows share 1800 units of height: 180 each for 10 rows, 18 each for 100. With
            // gaps of 4 the stack comes to 1836 or 2196. The division needs at least one row.
            row->AddComponent<eng::RectTransform>()->sizeDelta = {800, 1800.0f / static_cast<float>(rows)};
            row->AddComponent<eng::UiImage>();
            auto* b = row->AddComponent<eng::Button>();
            connections.push_back(b->onClick.Connect([this] { ++clicks; }));
            eng::SceneObject* label = engine.scene().CreateObject("Label", row);
            auto* lrt = label->AddComponent<eng::RectTransform>();
            // Anchors at opposite corners with a zero size delta stretch the label over its whole
            // row.
            lrt->anchorMin = {0, 0};
            lrt->anchorMax = {1, 1};
            lrt->sizeDelta = {};
            auto* t = label->AddComponent<eng::Text>();
            t->text = "Row " + std::to_string(i) + ": sound, vibration and the credits of the game";
            // The label covers its row, so as a raycast target it could take the hit meant for the
            // row's image and button.
            t->raycastTarget = false;
        }
        // One frame here keeps first-frame work out of the timed loops.
        engine.Frame();
    }
};

void BM_UiLayoutPass(benchmark::State& state) {
    UiScene s(state.range(0));
    for (auto _ : state) s.canvas->Layout();
    state.counters["rows"] = static_cast<double>(state.range(0));
    // Total rows laid out, divided by elapsed time and then inverted, gives seconds per row: 1000
    // passes over 100 rows in 10 ms yield 1e-7, which is 100 ns.
    state.counters["ns/row"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_UiFrameWithTap(benchmark::State& state) {
    UiScene s(state.range(0));
    for (auto _ : state) {
        // With the stack centred at y 960, an even row count puts a gap there, from 958 to 962. A
        // point 40 away lies inside a row for both sizes: rows cover offsets 2 to 182 with 10
        // rows, and 24 to 42 with 100.
        s.input->InjectTap({540, 1000});  // inside a row (the centre may fall between two)
        s.engine.Frame();
    }
    // Each iteration injects one tap and runs one frame, so the counts match only if every tap is
    // delivered within its own frame and clicks once. A new scene per call starts the count at
    // zero.
    if (s.clicks != static_cast<int>(state.iterations())) state.SkipWithError("a tap did not click its row");
    state.counters["taps/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_UiLayoutPass)->Arg(10)->Arg(100);
BENCHMARK(BM_UiFrameWithTap)->Arg(10)->Arg(100);
BENCHMARK_MAIN();
