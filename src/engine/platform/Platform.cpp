#include "engine/platform/Platform.h"

#include <chrono>
#include <cstdlib>

#include "engine/core/Log.h"

namespace eng {

Platform::Platform(Engine& engine, PlatformOptions options)
    : _engine(engine),
      _dataFolder(std::move(options.dataDir)),
      _network(std::move(options.reachabilityProbe)),
      _urls(std::move(options.urlSpawner)) {
    _info.dpiSetting = options.dpi > 0 ? options.dpi : 0.0f;
    _info.developmentBuild = options.developmentBuild;
    _network.SetForcedOffline(options.offline);
}

Platform::~Platform() {
    _files.WaitIdle();
    if (_prefs && _prefs->changed()) (void)_prefs->Flush();
}

PreferencesStore& Platform::prefs() {
    if (!_prefs) {
        _prefs = std::make_unique<PreferencesStore>(_dataFolder.PathOf(PreferencesStore::kFileName));
        _prefs->Load();
    }
    return *_prefs;
}

void Platform::CollectEvents() {
    _files.Poll();
    // Wall time, not the simulated clock: interfaces come and go in real time, and a headless run
    // at thousands of frames a second should not probe them thousands of times.
    using namespace std::chrono;
    _network.Update(duration<double>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace eng
