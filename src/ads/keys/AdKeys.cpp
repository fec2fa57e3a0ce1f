/*
 * Picks the settings file and turns it into a key set. A missing or unusable file gives the base
 * class with its empty keys, so callers get an object in either case and need no null test.
 */
#include "ads/keys/AdKeys.h"

#include "ads/keys/AdKeysXXX.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "sdk/SdkSystem.h"

namespace Zelto {

std::string AdKeys::SettingsFile(eng::Engine& engine) {
    // The configured file wins, then the resource system's path; the built-in content directory
    // serves an engine that has neither.
    if (auto* sdks = engine.GetSystem<sdk::SdkSystem>(); sdks && !sdks->config().adKeysFile.empty())
        return sdks->config().adKeysFile;
    if (auto* res = engine.GetSystem<eng::Resources>()) return res->FileOf(kDefaultSettingsFile);
    return eng::Files::Join(SH_SOURCE_CONTENT_DIR, kDefaultSettingsFile);
}

std::unique_ptr<AdKeys> AdKeys::Instantiate(eng::Engine& engine) { return Instantiate(SettingsFile(engine)); }

std::unique_ptr<AdKeys> AdKeys::Instantiate(const std::string& settingsFile) {
    if (!eng::Files::IsFile(settingsFile)) {
        eng::Log::Error("AdKeys の派生クラスが見当たりません。 (no key set at " + settingsFile + ")");
        return std::make_unique<AdKeys>();
    }
    auto keys = AdKeysXXX::Load(settingsFile);
    // Load has already logged the reason, so nothing more is reported here.
    if (!keys) return std::make_unique<AdKeys>();
    return std::make_unique<AdKeysXXX>(std::move(keys).value());
}

}  // namespace Zelto
