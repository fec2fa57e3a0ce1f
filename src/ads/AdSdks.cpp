/*
 * Looks up the engine's SDK system and hands out plain pointers to its four SDKs.
 */
#include "ads/AdSdks.h"

#include "sdk/SdkSystem.h"

namespace Zelto {

AdSdks AdSdks::Of(eng::Engine& engine) {
    sdk::SdkSystem* sdks = engine.GetSystem<sdk::SdkSystem>();
    if (!sdks) return {};
    return {&sdks->mediation(), &sdks->headerBidding(), &sdks->attribution(), &sdks->crashReport()};
}

}  // namespace Zelto
