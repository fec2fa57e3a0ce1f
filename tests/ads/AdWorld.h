// The ad layer in a headless engine: the platform (online unless told), the SDK stand-ins with
// given settings, the service hub with its ad service and an emergency next button, and the
// mediation start-up made from the game's template by its launcher. Time moves by Frames().
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdService.h"
#include "ads/ScalabilityAdWrapper.h"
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

namespace adtest {

using Zelto::HyperCasual::AdService;
using Zelto::HyperCasual::SystemService;

// Every log line raised while it lives.
class LogLines {
public:
    LogLines() : _c(eng::Log::messageReceived().Connect([this](const eng::LogMessage& m) { lines.push_back(m.condition); })) {}
    std::vector<std::string> lines;
    int Count(const std::string& text) const {
        int n = 0;
        for (auto& l : lines) n += l.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    // Lines that begin with `prefix`, in order.
    std::vector<std::string> Starting(const std::string& prefix) const {
        std::vector<std::string> out;
        for (auto& l : lines)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }

private:
    eng::Connection _c;
};

// Runs `inner` on the engine's scheduler and sets `done` when it has ended.
inline eng::Routine Track(eng::Routine inner, bool* done) {
    co_yield std::move(inner);
    *done = true;
}

class AdWorld {
public:
    // `keys`: a key-set file's JSON text; empty: the game's own key set.
    explicit AdWorld(sdk::SdkConfig config = {}, const std::string& keys = "") {
        static int counter = 0;
        dir = (std::filesystem::temp_directory_path() /
               ("sh_ad_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++)))
                  .string();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        if (!keys.empty()) {
            config.adKeysFile = dir + "/ad_keys.json";
            std::ofstream(config.adKeysFile) << keys;
        }
        engine = std::make_unique<eng::Engine>(eng::EngineOptions{});
        eng::PlatformOptions po;
        po.dataDir = dir + "/data";
        po.reachabilityProbe = [this] {
            return online ? eng::Reachability::ReachableViaLocalAreaNetwork : eng::Reachability::NotReachable;
        };
        platform = &engine->AddSystem<eng::Platform>(*engine, std::move(po));
        platform->info().SetScreen(1080, 1920, 400);
        engine->AddSystem<eng::RenderSystem>(*engine, nullptr);
        engine->AddSystem<eng::Resources>(*engine, SH_SOURCE_CONTENT_DIR);
        sdks = &engine->AddSystem<sdk::SdkSystem>(*engine, config, dir + "/data");

        eng::SceneObject* services = engine->scene().CreateObject("Services");
        hub = services->AddComponent<SystemService>();
        hub->resolutionSettings.urpAssets = {std::make_shared<eng::RenderPipelineAsset>("Only", 1024)};
        ad = services->AddComponent<AdService>();
        hub->adService = ad;
        eng::SceneObject* next = engine->scene().CreateObject("EmergencyNextButton");
        next->AddComponent<eng::RectTransform>();
        button = next->AddComponent<eng::Button>();
        ad->emergencyNextButton = button;
        next->SetActive(false);
    }
    ~AdWorld() {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Starts the hub (which starts the ad service) and the mediation start-up.
    void Start() {
        hub->ManualStart({}, {});
        wrapper = Zelto::HyperCasual::ScalabilityAdWrapperLauncher::Launch(*engine);
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine->Frame(dt);
    }
    // Frames until `done` holds (at most `limit` frames); true when it did.
    template <class F>
    bool FramesUntil(F done, int limit, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            engine->Frame(dt);
        }
        return done();
    }
    bool emergencyShown() const { return button->sceneObject()->activeSelf(); }
    sdk::MediationStandIn& max() { return sdks->mediation(); }

    int EventCount(const std::string& name) const {
        int n = 0;
        for (auto& e : sdks->analytics().events()) n += e.name == name ? 1 : 0;
        return n;
    }
    const sdk::AnalyticsRecord* Event(const std::string& name) const {
        for (auto& e : sdks->analytics().events())
            if (e.name == name) return &e;
        return nullptr;
    }

    bool online = true;
    std::string dir;
    std::unique_ptr<eng::Engine> engine;
    eng::Platform* platform = nullptr;
    sdk::SdkSystem* sdks = nullptr;
    SystemService* hub = nullptr;
    AdService* ad = nullptr;
    eng::Button* button = nullptr;
    Zelto::ScalabilityAdWrapper* wrapper = nullptr;
};

// Settings that answer quickly: SDK up after 2 frames, loads after 0.5 s.
inline sdk::SdkConfig QuickConfig() {
    sdk::SdkConfig c;
    c.mediation.initDelayFrames = 2;
    c.mediation.interstitial.loadSeconds = 0.5;
    c.mediation.rewarded.loadSeconds = 0.5;
    c.mediation.interstitial.fillRate = 1.0;
    c.mediation.rewarded.fillRate = 1.0;
    c.headerBidding.initDelayFrames = 1;
    c.headerBidding.latencyFrames = 1;
    return c;
}

}  // namespace adtest
