/*
 * Chooses the key settings file and builds the key set from it. A missing file and a file that
 * AdKeysXXX::Load refuses both end in a plain AdKeys, so callers get an object in either case.
 */
#include "ads/AdKeys.h"

#include "ads/AdKeysXXX.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "sdk/SdkSystem.h"

namespace Zelto {

std::string AdKeys::SettingsFile() {
    // A configured path is returned as it stands, without being resolved against the content root.
    if (auto* sdks = sdk::SdkSystem::Find(); sdks && !sdks->config().adKeysFile.empty())
        return sdks->config().adKeysFile;
    if (auto* res = eng::Resources::Current()) return res->FileOf(kDefaultSettingsFile);
    return eng::Files::Join(SH_SOURCE_CONTENT_DIR, kDefaultSettingsFile);
}

std::unique_ptr<AdKeys> AdKeys::Instantiate() { return Instantiate(SettingsFile()); }

std::unique_ptr<AdKeys> AdKeys::Instantiate(const std::string& settingsFile) {
    if (!eng::Files::IsFile(settingsFile)) {
        eng::Log::Error("AdKeys の派生クラスが見当たりません。 (no key set at " + settingsFile + ")");
        return std::make_unique<AdKeys>();
    }
    auto keys = AdKeysXXX::Load(settingsFile);
    if (!keys) return std::make_unique<AdKeys>();
    return std::make_unique<AdKeysXXX>(std::move(*keys));
}

}  // namespace Zelto
