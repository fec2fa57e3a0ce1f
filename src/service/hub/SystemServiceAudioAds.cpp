// The hub's side of the audio ads: the audio-ad service lives on the hub's object; the ad service
// steps it, relays its events and pauses it around full-screen ads, and the mediation start-up
// initialises it.
#include "ads/AdService.h"
#include "audioads/AudioAdService.h"
#include "engine/core/SceneObject.h"
#include "service/hub/SystemService.h"

namespace Zelto::HyperCasual {

AudioAdManager::AudioAdService* SystemService::AudioAds() const {
    eng::SceneObject* obj = sceneObject();
    return obj ? obj->GetComponent<AudioAdManager::AudioAdService>() : nullptr;
}

void SystemService::ToggleAudioAdsTest(bool isTest, double odeeoTestECPM, double audiomobTestECPM) {
    if (adService) {
        adService->ToggleAudioAdsTest(isTest, odeeoTestECPM, audiomobTestECPM);
        return;
    }
    // A hub without an ad service (test scenes) switches the service on its object directly.
    if (AudioAdManager::AudioAdService* audioAds = AudioAds())
        audioAds->ToggleTestMode(isTest, odeeoTestECPM, audiomobTestECPM);
}

}  // namespace Zelto::HyperCasual
