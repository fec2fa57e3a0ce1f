/*
 * Collects pointers to the engine's ad and attribution SDKs, leaving null those whose system the
 * engine lacks, plus a function that looks up the screen size on demand.
 */
#include "audioads/AudioAdSdks.h"

#include "engine/core/Engine.h"
#include "engine/platform/InputState.h"
#include "engine/platform/Platform.h"
#include "sdk/AudioAdNetworks.h"
#include "sdk/SdkSystem.h"

namespace Zelto::AudioAdManager {

namespace {
// The platform's size counts only when both sides are above 0; otherwise the input's is returned
// as it is.
std::pair<int, int> ScreenOf(eng::Engine& engine) {
    if (eng::Platform* platform = engine.GetSystem<eng::Platform>();
        platform && platform->info().ScreenWidth() > 0 && platform->info().ScreenHeight() > 0)
        return {platform->info().ScreenWidth(), platform->info().ScreenHeight()};
    if (eng::InputState* input = eng::InputState::Of(engine)) return {input->screen().width, input->screen().height};
    return {1080, 1920};
}
}  // namespace

AudioAdSdks AudioAdSdks::Of(eng::Engine& engine) {
    AudioAdSdks s;
    if (sdk::AudioAdNetworks* networks = engine.GetSystem<sdk::AudioAdNetworks>()) {
        s.odeeo = &networks->odeeo();
        s.audiomob = &networks->audiomob();
    }
    if (sdk::SdkSystem* sdks = engine.GetSystem<sdk::SdkSystem>()) s.attribution = &sdks->attribution();
    eng::Engine* e = &engine;
    // Measures on each call rather than once here, so the engine must outlive every copy of this
    // function.
    s.screenSize = [e] { return ScreenOf(*e); };
    return s;
}

}  // namespace Zelto::AudioAdManager
