/*
 * Builds both ad networks on one engine and dispatcher, then ticks them with the same frame time
 * and reachability, so they go on and off line together.
 */
#include "sdk/AudioAdNetworks.h"

#include "engine/platform/Platform.h"

namespace sdk {

AudioAdNetworks::AudioAdNetworks(eng::Engine& engine, const AudioAdSettings& settings, SdkDispatcher& dispatcher,
                                 uint32_t seed)
    : _engine(engine) {
    // The product wraps at 32 bits before the XOR; a different constant per network then keeps the
    // two seeds apart.
    const uint32_t base = seed * 0x9E3779B1u ^ engine.options().seed;
    _odeeo = std::make_unique<OdeeoStandIn>(engine, settings.odeeo, settings.odeeoReportsEcpm, dispatcher,
                                            base ^ 0x0DEE0u);
    _audiomob = std::make_unique<AudiomobStandIn>(engine, settings.audiomob, dispatcher, base ^ 0xA0D10u);
}

AudioAdNetworks::~AudioAdNetworks() = default;

void AudioAdNetworks::CollectEvents() {
    eng::Platform* platform = _engine.GetSystem<eng::Platform>();
    // Without a platform system the networks count as online.
    const bool online = !platform || platform->network().IsReachable();
    const double dt = _engine.time.unscaledDeltaTime();
    _odeeo->Tick(dt, online);
    _audiomob->Tick(dt, online);
}

}  // namespace sdk
