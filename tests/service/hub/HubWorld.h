// A service hub in a headless engine with the platform (preferences in a fresh data folder), the
// SDK stand-ins, a renderer that keeps its pipeline without drawing, and four pipeline assets with
// shadow maps of 512, 1024, 2048 and 4096 pixels. Restart() builds the engine anew over the same
// folder, as a second launch of the game does.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "sdk/SdkSystem.h"
#include "service/SaveData.h"
#include "service/hub/SystemService.h"

namespace hubtest {

using Zelto::HyperCasual::AbTestEntry;
using Zelto::HyperCasual::SaveData;
using Zelto::HyperCasual::SystemService;
using Json = nlohmann::json;

struct Screen {
    int width = 1080;
    int height = 2400;
    float dpi = 400.0f;
};

// Every log line raised while it lives.
class LogLines {
public:
    LogLines()
        : _c(eng::Log::messageReceived().Connect([this](const eng::LogMessage& m) { lines.push_back(m); })) {}
    std::vector<eng::LogMessage> lines;
    bool Has(eng::LogType type, const std::string& text) const {
        for (auto& l : lines)
            if (l.type == type && l.condition.find(text) != std::string::npos) return true;
        return false;
    }

private:
    eng::Connection _c;
};

inline std::vector<std::shared_ptr<eng::RenderPipelineAsset>> FourAssets() {
    return {std::make_shared<eng::RenderPipelineAsset>("Low", 512),
            std::make_shared<eng::RenderPipelineAsset>("Medium", 1024),
            std::make_shared<eng::RenderPipelineAsset>("High", 2048),
            std::make_shared<eng::RenderPipelineAsset>("Ultra", 4096)};
}

class HubWorld {
public:
    explicit HubWorld(Screen screen = {}) : _screen(screen) {
        static int counter = 0;
        dir = (std::filesystem::temp_directory_path() /
               ("sh_hub_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++)))
                  .string();
        std::filesystem::remove_all(dir);
        Boot();
    }
    ~HubWorld() {
        Shutdown();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // A second launch over the same data folder.
    void Restart() {
        Shutdown();
        Boot();
    }

    // Stores `text` as the hub's record before the hub starts.
    void StoreRecord(const std::string& text) {
        platform->prefs().SetString(SaveData::kPrefsKey, text);
        platform->prefs().Flush();
    }

    SystemService& Start(const std::vector<AbTestEntry>& entries = {}, std::function<void()> onAssign = {}) {
        hub->ManualStart(entries, std::move(onAssign));
        return *hub;
    }

    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine->Frame(dt);
    }

    // The record as it is on disk now.
    Json StoredRecord() const {
        std::ifstream in(dir + "/prefs.json");
        std::stringstream text;
        text << in.rdbuf();
        Json prefs = Json::parse(text.str(), nullptr, false);
        if (prefs.is_discarded() || !prefs.contains(SaveData::kPrefsKey)) return Json();
        const Json& v = prefs[SaveData::kPrefsKey];
        // The store may keep the text as a typed entry; either way the record is the JSON inside.
        std::string record = v.is_string() ? v.get<std::string>() : v.value("value", std::string());
        return Json::parse(record, nullptr, false);
    }

    std::vector<Json> JsonLines(const std::string& file) const {
        std::vector<Json> out;
        std::ifstream in(dir + "/" + file);
        std::string line;
        while (std::getline(in, line))
            if (!line.empty()) out.push_back(Json::parse(line, nullptr, false));
        return out;
    }

    const sdk::AnalyticsRecord* Event(const std::string& name, int nth = 0) const {
        for (auto& e : sdks->analytics().events())
            if (e.name == name && nth-- == 0) return &e;
        return nullptr;
    }
    int EventCount(const std::string& name) const {
        int n = 0;
        for (auto& e : sdks->analytics().events()) n += e.name == name ? 1 : 0;
        return n;
    }

    std::string dir;
    std::unique_ptr<eng::Engine> engine;
    eng::Platform* platform = nullptr;
    eng::RenderSystem* render = nullptr;
    sdk::SdkSystem* sdks = nullptr;
    SystemService* hub = nullptr;

private:
    void Boot() {
        engine = std::make_unique<eng::Engine>(eng::EngineOptions{});
        eng::PlatformOptions po;
        po.dataDir = dir;
        po.offline = true;
        platform = &engine->AddSystem<eng::Platform>(*engine, std::move(po));
        platform->info().SetScreen(_screen.width, _screen.height, _screen.dpi);
        render = &engine->AddSystem<eng::RenderSystem>(*engine, nullptr);
        sdks = &engine->AddSystem<sdk::SdkSystem>(*engine, sdk::SdkConfig{}, dir);
        hub = engine->scene().CreateObject("Services")->AddComponent<SystemService>();
        hub->resolutionSettings.urpAssets = FourAssets();
        // The fixture's simulated frames stand for real ones, so levels adapt as on a device.
        hub->adaptResolution = true;
    }
    void Shutdown() {
        hub = nullptr;
        engine.reset();
    }

    Screen _screen;
};

}  // namespace hubtest
