// A small world for the provider wrappers: an engine, the SDK dispatcher, the two simulated
// networks and an attribution stand-in, stepped frame by frame as the game steps them; and a key
// set with the Odeeo keys.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ads/keys/AdKeys.h"
#include "audioads/AudioAdService.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "sdk/AttributionStandIn.h"
#include "sdk/AudiomobStandIn.h"
#include "sdk/OdeeoStandIn.h"
#include "sdk/SdkDispatcher.h"

namespace audioadtest {

struct TestKeys final : Zelto::AdKeys {
    std::string appKey = "00000000-fa4e-4000-8000-000000000005";
    std::string OdeeoAppKey() const override { return appKey; }
    std::string OdeeoIconPlacementId() const override { return "100000001"; }
    std::string OdeeoIconTestId() const override { return "100000002"; }
};

// Fills at once, never fails, never clicks, 2-second ads at 4 USD.
inline sdk::AudioAdNetworkSettings QuickNetwork() {
    sdk::AudioAdNetworkSettings s;
    s.initLatencyFrames = 2;
    s.answerLatencyFrames = 1;
    s.firstFillSeconds = 0.1;
    s.refillSecondsMin = s.refillSecondsMax = 1.0;
    s.fillRate = 1.0;
    s.ecpmMin = s.ecpmMax = 4.0;
    s.adSecondsMin = s.adSecondsMax = 2.0;
    s.showFailureRate = 0.0;
    s.clickRate = 0.0;
    return s;
}

struct LogLines {
    std::vector<eng::LogMessage> lines;
    eng::Connection c = eng::Log::messageReceived().Connect([this](const eng::LogMessage& m) { lines.push_back(m); });
    int Count(const std::string& needle) const {
        int n = 0;
        for (auto& l : lines) n += l.condition.find(needle) != std::string::npos;
        return n;
    }
    int Count(const std::string& needle, eng::LogType type) const {
        int n = 0;
        for (auto& l : lines) n += l.type == type && l.condition.find(needle) != std::string::npos;
        return n;
    }
};

struct AudioAdWorld {
    explicit AudioAdWorld(sdk::AudioAdNetworkSettings odeeoSettings = QuickNetwork(),
                          sdk::AudioAdNetworkSettings audiomobSettings = QuickNetwork(), bool reportsEcpm = true)
        : odeeo(engine, odeeoSettings, reportsEcpm, dispatcher, 11),
          audiomob(engine, audiomobSettings, dispatcher, 12),
          attribution(sdk::AttributionSettings{.latencyFrames = 1, .adId = "device-42"}, dispatcher, "",
                      [] { return 0.0; }) {
        service = engine.scene().CreateObject("AudioAds")->AddComponent<Zelto::AudioAdManager::AudioAdService>();
    }
    // Frames of 1/60 s: the SDK answers, the networks, then the engine's own frame.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            dispatcher.Tick();
            odeeo.Tick(1.0 / 60.0, online);
            audiomob.Tick(1.0 / 60.0, online);
            engine.Frame();
        }
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

    eng::Engine engine;
    sdk::SdkDispatcher dispatcher;
    sdk::OdeeoStandIn odeeo;
    sdk::AudiomobStandIn audiomob;
    sdk::AttributionStandIn attribution;
    Zelto::AudioAdManager::AudioAdService* service = nullptr;
    std::shared_ptr<TestKeys> keys = std::make_shared<TestKeys>();
    bool online = true;
};

}  // namespace audioadtest
