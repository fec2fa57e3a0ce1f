// Cloning a cached 200-object template against reading the same template from its JSON text again:
// the reason templates are parsed once and cloned afterwards. Both sides include tearing down what
// they built, so the figures compare whole cycles.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Prefab.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

class BenchLink : public eng::Component {
public:
    int id = 0;
};

class BenchBody : public eng::Component {
public:
    float mass = 1.0f;
    eng::Vector2 size{1, 1};
    eng::Color tint;
    eng::ResourcePath sprite;
    eng::Ref<BenchLink> link;
    std::vector<eng::Ref<eng::SceneObject>> targets;
};

// 1 root + 19 groups of (1 group object + 9 items) + 9 extra = 200 objects; every item refers to its
// group's link and to two other objects of the tree.
std::string TemplateJson() {
    std::string groups;
    int objects = 1;
    for (int g = 0; g < 20 && objects < 200; ++g) {
        std::string items;
        ++objects;
        for (int i = 0; i < 9 && objects < 200; ++i, ++objects) {
            if (!items.empty()) items += ",";
            items += R"({"name":"Item)" + std::to_string(i) + R"(","position":[)" + std::to_string(i) +
                     R"(,1,0],"rotation":[0,0,15],"components":[{"type":"BenchBody","fields":{"mass":2.5,"size":[0.5,0.5],"tint":"#FF8800","sprite":"Sprites/Candy","link":"Group)" +
                     std::to_string(g) + R"(","targets":["","Group0"]}}]})";
        }
        if (!groups.empty()) groups += ",";
        groups += R"({"name":"Group)" + std::to_string(g) + R"(","components":[{"type":"BenchLink","fields":{"id":)" +
                  std::to_string(g) + R"(}}],"children":[)" + items + "]}";
    }
    return R"({"name":"Bench","children":[)" + groups + "]}";
}

void BM_CloneCachedTemplate(benchmark::State& state) {
    eng::Engine engine;
    auto prefab = eng::Prefab::Parse(TemplateJson(), "bench.json", nullptr);
    for (auto _ : state) {
        eng::SceneObject* clone = prefab->Instantiate(engine.scene(), nullptr);
        benchmark::DoNotOptimize(clone);
        engine.scene().DestroyImmediate(clone);
    }
    state.counters["objects"] = static_cast<double>(prefab->objectCount());
}

void BM_LoadTemplateFromJson(benchmark::State& state) {
    std::string json = TemplateJson();
    for (auto _ : state) {
        auto prefab = eng::Prefab::Parse(json, "bench.json", nullptr);
        benchmark::DoNotOptimize(prefab.get());
    }
    state.counters["bytes"] = static_cast<double>(json.size());
}

}  // namespace

ENG_COMPONENT(BenchLink, "BenchLink") { r.Field("id", &BenchLink::id); }
ENG_COMPONENT(BenchBody, "BenchBody") {
    r.Field("mass", &BenchBody::mass)
        .Field("size", &BenchBody::size)
        .Field("tint", &BenchBody::tint)
        .Field("sprite", &BenchBody::sprite)
        .Field("link", &BenchBody::link)
        .Field("targets", &BenchBody::targets);
}

BENCHMARK(BM_CloneCachedTemplate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadTemplateFromJson)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
