// The hub's side of the audio ads. Until the ad service and the mediation start-up are part of
// this build, the hub does what they do for the audio-ad service: it initialises it in its start
// routine (where the mediation would be waited for), relays its events to analytics, steps it every
// frame and pauses it around full-screen ads reported through SetAdPlaying. Each spot is marked
// "(ad service)" or "(mediation start-up)" for the owner that takes it over.
#include "ads/AdKeys.h"
#include "ads/AudioAdRelays.h"
#include "audioads/AudioAdService.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "service/FirebaseWrapper.h"
#include "service/SystemService.h"

namespace Zelto::HyperCasual {

AudioAdManager::AudioAdService* SystemService::AudioAds() const {
    eng::SceneObject* obj = sceneObject();
    return obj ? obj->GetComponent<AudioAdManager::AudioAdService>() : nullptr;
}

void SystemService::StartAudioAds() {
    AudioAdManager::AudioAdService* audioAds = AudioAds();
    if (!audioAds || audioAds->IsInitialized) return;
    // (ad service) CoStart, step 7: subscribe the relays to the five events.
    if (firebase) {
        _audioAdRelays = std::make_unique<AudioAdRelays>();
        _audioAdRelays->Connect(*audioAds, *firebase);
    }
    // (mediation start-up) after the mediation SDK has reported initialised.
    audioAds->Init(std::shared_ptr<const AdKeys>(AdKeys::Instantiate()));
}

void SystemService::StepAudioAds() {
    // (ad service) ManualUpdate, step 4.
    AudioAdManager::AudioAdService* audioAds = AudioAds();
    eng::Engine* engine = eng::Engine::Current();
    if (audioAds && audioAds->IsInitialized && engine) audioAds->TryShowAd(engine->time.unscaledDeltaTime());
}

void SystemService::SetAdPlaying(bool playing) {
    if (playing == _adPlaying) return;
    _adPlaying = playing;
    AudioAdManager::AudioAdService* audioAds = AudioAds();
    if (!audioAds) return;
    // (ad service) CoShowInterstitial pauses before the show; CoWaitAd counts down when the ad has
    // closed, then the providers resume.
    if (playing) {
        audioAds->SetPause(true);
        return;
    }
    if (audioAds->IsInitialized) audioAds->Countdown();
    audioAds->SetPause(false);
}

void SystemService::ToggleAudioAdsTest(bool isTest, double odeeoTestECPM, double audiomobTestECPM) {
    // (ad service) ToggleAudioAdsTest forwards the same way.
    if (AudioAdManager::AudioAdService* audioAds = AudioAds())
        audioAds->ToggleTestMode(isTest, odeeoTestECPM, audiomobTestECPM);
}

}  // namespace Zelto::HyperCasual
