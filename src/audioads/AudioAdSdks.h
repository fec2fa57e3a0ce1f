// Zelto::AudioAdManager::AudioAdSdks: what the audio-ad providers work through: the two audio-ad
// networks, the attribution SDK (for the device id) and the screen size the Odeeo icon is laid out
// on. Of(engine) gives the engine's; a null network means no ads of that provider.
#pragma once
#include <functional>
#include <utility>

namespace eng {
class Engine;
}
namespace sdk {
class AttributionSdk;
class AudiomobSdk;
class OdeeoSdk;
}  // namespace sdk

namespace Zelto::AudioAdManager {

struct AudioAdSdks {
    sdk::OdeeoSdk* odeeo = nullptr;
    sdk::AudiomobSdk* audiomob = nullptr;
    sdk::AttributionSdk* attribution = nullptr;
    // W and H in pixels; empty: 1080 x 1920.
    std::function<std::pair<int, int>()> screenSize;

    // `engine`'s networks and attribution stand-in; the screen of its platform, else of its input.
    static AudioAdSdks Of(eng::Engine& engine);
};

}  // namespace Zelto::AudioAdManager
