// The relays from the audio-ad service's events to analytics, read from the analytics queue
// (analytics not started, so every event waits there in order).
#include <gtest/gtest.h>

#include "FakeAudioAdProvider.h"
#include "ads/AudioAdRelays.h"
#include "audioads/AudioAdService.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "service/FirebaseWrapper.h"

using audioadtest::FakeAudioAdProvider;
using Zelto::AudioAdManager::AudioAdImpressionData;

namespace {

// Checks the whole path of an audio-ad event: a fake provider raises it, the service passes it on,
// the relays turn it into analytics events, and these stay in the Firebase wrapper's queue. Each
// queued event is flattened to one line of text, so a single comparison covers names, parameters,
// values and order. The providers are installed before Init, and the relays are connected before
// the first event is raised.
std::string Describe(const Zelto::Event& e) {
    std::string s = e.Name();
    for (const Zelto::Param& p : e.parameters) {
        s += " " + p.Name() + "=";
        // The type tag decides which value member is read. std::to_string prints six decimals, so
        // a revenue of 0.0042 appears as 0.004200 in the expected events.
        switch (p.valueType) {
            case Zelto::Param::ValueType::String: s += p.stringValue; break;
            case Zelto::Param::ValueType::Float: s += std::to_string(p.floatValue); break;
            case Zelto::Param::ValueType::Int: s += std::to_string(p.intValue); break;
        }
    }
    return s;
}

TEST(AudioAdRelays, EveryServiceEventReachesAnalyticsUnderItsName) {
    eng::Engine engine;
    auto* service = engine.scene().CreateObject("AudioAds")->AddComponent<Zelto::AudioAdManager::AudioAdService>();
    auto provider = std::make_unique<FakeAudioAdProvider>("Odeeo", true);
    // The raw pointer is taken before ownership moves to the service; the test needs it to raise
    // provider events later.
    FakeAudioAdProvider* odeeo = provider.get();
    auto second = std::make_unique<FakeAudioAdProvider>("Audiomob", false);
    FakeAudioAdProvider* audiomob = second.get();
    std::vector<std::unique_ptr<Zelto::AudioAdManager::IAudioAdProvider>> list;
    list.push_back(std::move(provider));
    list.push_back(std::move(second));
    service->SetProviders(std::move(list));
    service->Init(nullptr);

    Zelto::FirebaseWrapper firebase("", nullptr, nullptr);
    Zelto::HyperCasual::AudioAdRelays relays;
    relays.Connect(*service, firebase);
    std::vector<std::string> logged;
    eng::Connection tap = eng::Log::messageReceived().Connect([&](const eng::LogMessage& m) {
        // Searching backwards from position 0 can match only at the start, so this keeps just the
        // lines that begin with the prefix.
        if (m.condition.rfind("[Audio Ads] Send ad_impression: ", 0) == 0) logged.push_back(m.condition);
    });

    odeeo->available = true;
    // The try-show event comes from the service's own choice, so only this call produces it. The
    // events below are raised directly on the fakes, which is why Audiomob has no try-show entry.
    service->TryShowAd(0.016f);
    odeeo->show("Odeeo");
    odeeo->clicked("Odeeo");
    odeeo->paid("Odeeo", AudioAdImpressionData("Odeeo", "000000001", "AudioIconAd", 0.0042));
    // Failures share one event name and carry the provider and the reason in its argument.
    audiomob->failed("Audiomob", "PlaybackFailed: no ad");
    audiomob->show("Audiomob");
    audiomob->paid("Audiomob", AudioAdImpressionData("Audiomob", "ad-7", "SkippableRectangle", 0.0));

    std::vector<std::string> got;
    for (const Zelto::Event& e : firebase.eventQueue) got.push_back(Describe(e));
    EXPECT_EQ(got, (std::vector<std::string>{
                       "ze_odeeo_try_show",
                       "ze_odeeo_show",
                       "ze_odeeo_click",
                       "ze_revenue placement=odeeo revenue=0.004200",
                       "ad_impression ad_platform=AudioAdsMediation ad_source=Odeeo ad_unit_name=000000001 "
                       "ad_format=AudioIconAd value=0.004200 currency=USD",
                       "ze_error arg=Audiomob: PlaybackFailed: no ad",
                       "ze_audiomob_show",
                       // Revenue 0: an impression, but no revenue event.
                       "ad_impression ad_platform=AudioAdsMediation ad_source=Audiomob ad_unit_name=ad-7 "
                       "ad_format=SkippableRectangle value=0.000000 currency=USD",
                   }));
    // The log writes revenue in short form, 0.0042 and 0, unlike the six decimals in the flattened
    // events.
    EXPECT_EQ(logged, (std::vector<std::string>{
                          "[Audio Ads] Send ad_impression: AdPlatform: AudioAdsMediation, AdSource: Odeeo, AdUnitName: "
                          "000000001, AdFormat: AudioIconAd, Revenue: 0.0042",
                          "[Audio Ads] Send ad_impression: AdPlatform: AudioAdsMediation, AdSource: Audiomob, "
                          "AdUnitName: ad-7, AdFormat: SkippableRectangle, Revenue: 0"}));

    relays.Disconnect();
    // The provider still raises its event, but after Disconnect the queue must stay at its eight
    // entries.
    odeeo->show("Odeeo");
    EXPECT_EQ(firebase.eventQueue.size(), got.size());
}

}  // namespace
