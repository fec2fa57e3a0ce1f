/*
 * Adapts the Audiomob SDK to the provider interface for a single fixed ad unit. Init asks the SDK
 * to start, and OnInitComplete records the answer, lets the service subscribe and then connects
 * the SDK's own events to this wrapper's signals. Availability and playing checks depend on that
 * recorded answer, so the service does not pick this provider before it. Playback state is not
 * kept here but read from the SDK on each call.
 */
#include "audioads/AudiomobWrapper.h"

#include "audioads/AudioAdService.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"

namespace Zelto::AudioAdManager {

namespace {
using eng::NumberText::Shortest;
}

AudiomobWrapper::AudiomobWrapper() : _takesNetworks(true) {}
AudiomobWrapper::AudiomobWrapper(sdk::AudiomobSdk* audiomob) : _sdk(audiomob) {}
AudiomobWrapper::~AudiomobWrapper() = default;

void AudiomobWrapper::UseNetworks(const AudioAdSdks& networks) {
    // Only a default-built wrapper takes the service's network; one built over a given SDK, even a
    // null one, keeps it.
    if (_takesNetworks) _sdk = networks.audiomob;
}

void AudiomobWrapper::Init(std::shared_ptr<const AdKeys> /*adKeys*/, AudioAdService* audioAdService) {
    _audioAdService = audioAdService;
    if (!_sdk) {
        eng::Log::Warning("[Audio Ads] no Audiomob SDK in this run: no Audiomob audio ads");
        return;
    }
    // The answer goes through the guard because it may arrive after this wrapper is gone.
    _sdk->Initialize(_answers.Bind<bool>([this](bool success) { OnInitComplete(success); }));
}

void AudiomobWrapper::OnInitComplete(bool success) {
    eng::Log::Info(std::string("[Audio Ads] ") + ProviderName + " isInitComplete: " + (success ? "True" : "False"));
    // On failure the events are still connected, but IsAdAvailable and IsAnyAdPlaying keep
    // returning false.
    _isInitialized = success;
    _sdk->SetForceTestAds(false);
    if (_audioAdService) _audioAdService->SetupCallbacks(*this);
    // Dropping the earlier connections keeps a repeated answer from forwarding each SDK event
    // twice.
    _sdkConnections.clear();
    _sdkConnections.push_back(_sdk->OnAdClicked().Connect([this] { _onAdClicked(ProviderName); }));
    _sdkConnections.push_back(_sdk->OnAdFailed().Connect(
        [this](const std::string& text, sdk::AudiomobFailReason reason) { OnAdFailed(text, reason); }));
    _sdkConnections.push_back(_sdk->OnPlaybackStatusChanged().Connect([this](int, sdk::AudiomobPlaybackStatus s) {
        // Only the start of playback counts as a show; other status changes are ignored.
        if (s == sdk::AudiomobPlaybackStatus::Started) _onAdShow(ProviderName);
    }));
    _sdkConnections.push_back(_sdk->OnAdPaid().Connect([this](const sdk::AudiomobAd& ad) { OnPaid(ad); }));
}

bool AudiomobWrapper::IsAnyAdPlaying() {
    // Any status but Idle counts, so a paused ad still keeps the service from starting another.
    return _isInitialized && _sdk->GetAdStatus(_adUnitId) != sdk::AudiomobAdStatus::Idle;
}

bool AudiomobWrapper::IsAdAvailable() {
    if (!_isInitialized) return false;
    // Test mode does not ask the SDK, so a show can still fail and come back through OnAdFailed.
    if (_isTest) return true;
    return _sdk->IsAdAvailable(_adUnitId);
}

void AudiomobWrapper::Show() {
    if (_sdk) _sdk->PlayAd(_adUnitId);
}

void AudiomobWrapper::SetPause(bool isPaused) {
    if (!_sdk) return;
    sdk::AudiomobAdStatus status = _sdk->GetAdStatus(_adUnitId);
    eng::Log::Info(std::string("[Audio Ads] ") + ProviderName + " SetPause: " + (isPaused ? "True" : "False") +
                   " adStatus: " + sdk::AdStatusName(status));
    // Acts only when the status fits the request: a playing ad is paused and a paused one resumed,
    // while an idle unit is left alone.
    if (status == sdk::AudiomobAdStatus::Playing && isPaused) _sdk->PauseAd(_adUnitId);
    else if (status == sdk::AudiomobAdStatus::Paused && !isPaused) _sdk->ResumeAd(_adUnitId);
}

void AudiomobWrapper::SetTestMode(bool isTestMode, double testECPM) {
    _isTest = isTestMode;
    _testECPM = testECPM;
    if (_sdk) _sdk->SetForceTestAds(isTestMode);
}

double AudiomobWrapper::GetECPM() {
    sdk::AudiomobEcpm ecpm = _sdk ? _sdk->GetAdEcpm(_adUnitId) : sdk::AudiomobEcpm{};
    eng::Log::Info(std::string("[Audio Ads] ") + ProviderName + " GetECPM: " + Shortest(ecpm.value) + " " + ecpm.currency);
    // The SDK's value is fetched and logged in test mode as well, but the test eCPM is what the
    // service compares.
    return _isTest ? _testECPM : static_cast<double>(ecpm.value);
}

void AudiomobWrapper::OnAdFailed(const std::string& text, sdk::AudiomobFailReason reason) {
    const std::string name = sdk::FailReasonName(reason);
    // Only a playback failure reaches the service, where it lifts the one-ad block and starts the
    // back-off. Other reasons are just logged, since they do not answer a show.
    if (reason == sdk::AudiomobFailReason::PlaybackFailed) {
        _onAdShowFailed(ProviderName, name + ": " + text);
        return;
    }
    eng::Log::Error("[AudioAds][Audiomob] " + name + ": " + text);
}

void AudiomobWrapper::OnPaid(const sdk::AudiomobAd& ad) {
    sdk::AudiomobEcpm ecpm = _sdk->GetAdEcpm(_adUnitId);
    // The eCPM is per thousand impressions, so one impression earns a thousandth of it: 4.2 gives
    // a revenue of 0.0042.
    if (_onAdPaid.Count() > 0)
        _onAdPaid(ProviderName,
                  AudioAdImpressionData(ProviderName, ad.id, ad.adUnitId, static_cast<double>(ecpm.value) / 1000.0));
}

}  // namespace Zelto::AudioAdManager
