/*
 * Runs the show loop over a list of providers and passes their events on. Init starts the
 * providers, and each one calls back into SetupCallbacks when its SDK has answered. TryShowAd then
 * goes through three gates in turn: the retry timer, the one-ad block and a check that nothing is
 * playing. The provider events act on the same counters before they are relayed: a show clears the
 * miss count, while a failed show lifts the block and starts a new wait.
 */
#include "audioads/AudioAdService.h"

#include <algorithm>

#include "audioads/AudiomobWrapper.h"
#include "audioads/OdeeoWrapper.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"

ENG_COMPONENT(Zelto::AudioAdManager::AudioAdService, "AudioAdService") {
    using S = Zelto::AudioAdManager::AudioAdService;
    r.Field("_audiomobTestECPM", &S::_audiomobTestECPM).Field("_odeeoTestECPM", &S::_odeeoTestECPM);
}

namespace Zelto::AudioAdManager {

namespace {
using eng::NumberText::Shortest;
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
}  // namespace

AudioAdService::AudioAdService() {
    // ToggleTestMode gives the Odeeo test eCPM to index 0 and the Audiomob one to index 1, so this
    // order must hold.
    _adProviders.push_back(std::make_unique<OdeeoWrapper>());
    _adProviders.push_back(std::make_unique<AudiomobWrapper>());
}

AudioAdService::~AudioAdService() = default;

void AudioAdService::SetProviders(std::vector<std::unique_ptr<IAudioAdProvider>> providers) {
    // These connections belong to the old providers' signals, so they are dropped before the
    // providers are destroyed.
    _providerConnections.clear();
    _adProviders = std::move(providers);
}

void AudioAdService::Init(std::shared_ptr<const AdKeys> adKeys) {
    if (hasEngine()) {
        // The networks go in before any provider's Init, which already needs its SDK. Without an
        // engine the providers keep what they were built with.
        const AudioAdSdks networks = AudioAdSdks::Of(engine());
        for (auto& provider : _adProviders) provider->UseNetworks(networks);
    }
    eng::Log::Info("[Audio Ads] Initialize " + std::to_string(_adProviders.size()) + " providers");
    for (auto& provider : _adProviders) provider->Init(adKeys, this);
    // Means that every provider has been told to start, not that its SDK is ready; that answer may
    // come later.
    IsInitialized = true;
}

void AudioAdService::SetupCallbacks(IAudioAdProvider& provider) {
    eng::Log::Info("[Audio Ads] " + provider.Name() + " SetupCallbacks");
    _providerConnections.push_back(provider.OnAdShow().Connect([this](const std::string& n) { OnProviderShow(n); }));
    _providerConnections.push_back(provider.OnAdShowFailed().Connect(
        [this](const std::string& n, const std::string& r) { OnProviderShowFailed(n, r); }));
    _providerConnections.push_back(provider.OnAdClicked().Connect([this](const std::string& n) { OnProviderClicked(n); }));
    _providerConnections.push_back(provider.OnAdPaid().Connect(
        [this](const std::string& n, const AudioAdImpressionData& i) { OnProviderPaid(n, i); }));
}

bool AudioAdService::AnyAdPlaying() const {
    return std::any_of(_adProviders.begin(), _adProviders.end(), [](auto& p) { return p->IsAnyAdPlaying(); });
}

float AudioAdService::BackOff() {
    // Misses 1, 2 and 3 wait 5, 10 and 15 seconds; from the sixth on the wait stays at 30.
    ++showFailCount;
    retryTimer = 5.0f * static_cast<float>(std::min(showFailCount, 6));
    return retryTimer;
}

void AudioAdService::TryShowAd(float deltaTime) {
    if (retryTimer > 0.0f) {
        // The frame that uses up the wait still returns here, so the next attempt comes one frame
        // later.
        retryTimer -= deltaTime;
        return;
    }
    if (iconCountdown > 0) return;
    if (AnyAdPlaying()) return;
    if (IAudioAdProvider* provider = CheckAvailableAdProvider()) {
        eng::Log::Info("[Audio Ads] Attempting to show " + provider->Name() + " ad with ECPM: " +
                       Shortest(provider->GetECPM()));
        _onAdTryShow(provider->Name());
        // Set before Show, because a provider may report failure from inside that call.
        // OnProviderShowFailed then resets it to 0; setting it afterwards would leave the block on
        // with no ad playing.
        iconCountdown = 1;
        provider->Show();
        return;
    }
    // A null provider also means that ads were available but no Odeeo ad has been seen yet, and
    // that counts as a miss too.
    float delay = BackOff();
    eng::Log::Info("[Audio Ads] No available provider found, retrying in " + Shortest(delay) + " seconds");
}

IAudioAdProvider* AudioAdService::CheckAvailableAdProvider() {
    std::vector<IAudioAdProvider*> available;
    for (auto& p : _adProviders)
        if (p->IsAdAvailable()) available.push_back(p.get());
    eng::Log::Info("[Audio Ads] Available Provider Count: " + std::to_string(available.size()));
    if (available.empty()) return nullptr;
    IAudioAdProvider* best = nullptr;
    double bestEcpm = 0.0;
    for (IAudioAdProvider* p : available) {
        double ecpm = p->GetECPM();
        eng::Log::Info("[Audio Ads] " + p->Name() + " ECPM: " + Shortest(ecpm));
        // The first candidate is taken whatever its eCPM, so an Odeeo ad still at -1 can win when
        // it is alone.
        if (!best || ecpm > bestEcpm) {
            best = p;
            bestEcpm = ecpm;
        }
        // Once true it stays true. It is updated before the return below, so the pass that first
        // sees an Odeeo ad can already show one.
        if (!isOdeeoAdAvailable && p->isOdeeoAdAvailable()) isOdeeoAdAvailable = true;
    }
    eng::Log::Info(std::string("[Audio Ads] isOdeeoAdAvailable: ") + TrueFalse(isOdeeoAdAvailable));
    return isOdeeoAdAvailable ? best : nullptr;
}

void AudioAdService::Countdown() {
    // May go below 0 when no ad was blocked; TryShowAd assigns 1 rather than adding, so nothing
    // builds up.
    if (!AnyAdPlaying()) --iconCountdown;
}

void AudioAdService::SetPause(bool isPaused) {
    for (auto& p : _adProviders) p->SetPause(isPaused);
}

void AudioAdService::ToggleTestMode(bool isTest, double odeeoTestECPM, double audiomobTestECPM) {
    // Clears all three counters so that the next TryShowAd may try at once in the new mode.
    retryTimer = 0.0f;
    iconCountdown = 0;
    showFailCount = 0;
    if (_adProviders.size() > 0) _adProviders[0]->SetTestMode(isTest, odeeoTestECPM);
    if (_adProviders.size() > 1) _adProviders[1]->SetTestMode(isTest, audiomobTestECPM);
}

void AudioAdService::Test() { ToggleTestMode(true, _odeeoTestECPM, _audiomobTestECPM); }

void AudioAdService::OnApplicationPause(bool paused) {
    if (IsInitialized) SetPause(paused);
}

void AudioAdService::OnProviderShow(const std::string& name) {
    eng::Log::Info("[Audio Ads] " + name + " Show Ad");
    // The next miss waits 5 seconds again. The one-ad block stays on until Countdown.
    showFailCount = 0;
    _onAdShow(name);
}

void AudioAdService::OnProviderShowFailed(const std::string& name, const std::string& reason) {
    // No ad ran, so the block is lifted here without waiting for a full-screen ad to close; only
    // the back-off delays the next try.
    iconCountdown = 0;
    float delay = BackOff();
    eng::Log::Info("[Audio Ads]" + name + " Show Failed: " + reason + " Retrying in : " + Shortest(delay) + " seconds");
    _onAdShowFailed(name, reason);
}

void AudioAdService::OnProviderClicked(const std::string& name) {
    eng::Log::Info("[Audio Ads] " + name + " Ad Clicked");
    _onAdClicked(name);
}

void AudioAdService::OnProviderPaid(const std::string& name, const AudioAdImpressionData& impression) {
    eng::Log::Info("[Audio Ads] " + name + " Ad Paid: " + Shortest(impression.Revenue()) + " USD");
    _onAdPaid(name, impression);
}

}  // namespace Zelto::AudioAdManager
