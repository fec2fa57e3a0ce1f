// sdk::AudioAdNetworks: the engine system that owns the two simulated audio-ad networks (Odeeo and
// Audiomob) of the engine it is added to, with their settings from the "audioAds" section of the SDK
// settings. Their answers go through the SDK dispatcher (a few frames later, on the main thread);
// at the start of every frame it advances their fill schedules and the playing ad by the frame's
// unscaled time, with the network reachability the platform reports (no fill without a network).
//
//   auto& networks = engine.AddSystem<sdk::AudioAdNetworks>(engine, config.audioAds, sdks.dispatcher(), config.seed);
//   networks.odeeo().ShowAd("123456789");
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Engine.h"
#include "sdk/AudioAdNetworkSettings.h"
#include "sdk/AudiomobStandIn.h"
#include "sdk/OdeeoStandIn.h"
#include "sdk/SdkDispatcher.h"

namespace sdk {

class AudioAdNetworks final : public eng::EngineSystem {
public:
    // Both networks' random numbers come from `seed` and the engine's seed (--seed). `dispatcher`
    // (the SDK system's) must outlive this system: add this one after it.
    AudioAdNetworks(eng::Engine& engine, const AudioAdSettings& settings, SdkDispatcher& dispatcher, uint32_t seed);
    ~AudioAdNetworks() override;


    // Just after the SDK system (-900) has delivered the frame's answers.
    int Order() const override { return -890; }
    void CollectEvents() override;

    OdeeoStandIn& odeeo() { return *_odeeo; }
    AudiomobStandIn& audiomob() { return *_audiomob; }

private:
    eng::Engine& _engine;
    std::unique_ptr<OdeeoStandIn> _odeeo;
    std::unique_ptr<AudiomobStandIn> _audiomob;
};

}  // namespace sdk
