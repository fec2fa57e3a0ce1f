// eng::Platform: the engine system that holds the device-facing services for the running engine:
// the persistent data folder, the preferences store in it, the background file queue, network
// reachability, platform facts and opening web addresses. The app adds it with its engine and
// options; components reach it through engine().GetSystem<Platform>(), systems through the engine
// they were built with. Each piece is also usable on its own.
//
// Once per frame, first among the systems, it delivers finished background file jobs and refreshes
// reachability, so file completions run on the main thread at the start of a frame. Destroying it
// finishes queued file writes and flushes preferences that changed.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/platform/AsyncFileQueue.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/PlatformInfo.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/UrlOpener.h"

namespace eng {

struct PlatformOptions {
    std::string dataDir;            // --data-dir; empty: the default folder
    float dpi = 0.0f;               // --dpi, used when the host gives none; 0: none
    bool developmentBuild = false;  // --dev
    bool offline = false;           // --offline: start forced offline
    NetworkReachability::Probe reachabilityProbe;  // empty: the real interfaces
    UrlOpener::Spawner urlSpawner;                 // empty: really start the browser
};

class Platform final : public EngineSystem {
public:
    explicit Platform(Engine& engine, PlatformOptions options = {});
    ~Platform() override;

    Engine& engine() const { return _engine; }

    int Order() const override { return -1000; }
    void CollectEvents() override;

    // Choose a different folder, if at all, before the first use of prefs(): the store keeps the
    // path it was loaded from.
    DataFolder& dataFolder() { return _dataFolder; }
    // Loaded from "prefs.json" in the data folder on first use.
    PreferencesStore& prefs();
    AsyncFileQueue& files() { return _files; }
    NetworkReachability& network() { return _network; }
    PlatformInfo& info() { return _info; }

    // The data folder joined with a path inside it.
    std::string DataPath(std::string_view relative) const { return _dataFolder.PathOf(relative); }
    bool OpenURL(std::string_view url) { return _urls.Open(url); }

private:
    Engine& _engine;
    DataFolder _dataFolder;
    std::unique_ptr<PreferencesStore> _prefs;
    NetworkReachability _network;
    PlatformInfo _info;
    UrlOpener _urls;
    AsyncFileQueue _files;   // last: destroyed first, so its writes finish before anything else goes
};

}  // namespace eng
