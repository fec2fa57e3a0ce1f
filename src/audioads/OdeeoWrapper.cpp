/*
 * Adapts the Odeeo SDK to the provider interface through two icon placements, a real one and a
 * test one. Start-up is a chain: Init waits for the SDK, OnInitialized fetches the device id, and
 * SetupOdeeo creates both placements and then lets the service subscribe. The real placement's
 * callbacks are connected there, while the test placement's wait until SetTestMode is called.
 * Availability reports and impressions feed one cached eCPM, which GetECPM returns outside test
 * mode.
 */
#include "audioads/OdeeoWrapper.h"

#include <cmath>
#include <strings.h>

#include "ads/keys/AdKeys.h"
#include "audioads/AudioAdService.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Routine.h"
#include "sdk/AttributionSdk.h"
#include "sdk/OdeeoSdk.h"

namespace Zelto::AudioAdManager {

namespace {
using eng::NumberText::Shortest;

// nearbyint follows the current floating-point rounding mode; halves go to even under the default
// one, so 2.5 gives 2 and 3.5 gives 4.
int RoundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}
}  // namespace

OdeeoWrapper::IconLayout OdeeoWrapper::ComputeIconLayout(int screenWidth, int screenHeight) {
    const float w = static_cast<float>(screenWidth);
    const float h = static_cast<float>(screenHeight);
    // Size and left offset scale with the width, the top offset with the height. A 720 x 1280
    // screen gives 46.67, 6.67 and 85.33, so 47, 7 and 85.
    return {RoundHalfEven(70.0f * w / 1080.0f), RoundHalfEven(10.0f * w / 1080.0f), RoundHalfEven(128.0f * h / 1920.0f)};
}

OdeeoWrapper::OdeeoWrapper() : _takesNetworks(true) {}

OdeeoWrapper::OdeeoWrapper(sdk::OdeeoSdk* odeeo, sdk::AttributionSdk* attribution,
                           std::function<std::pair<int, int>()> screenSize)
    : _sdk(odeeo), _attribution(attribution), _screenSize(std::move(screenSize)) {}

OdeeoWrapper::~OdeeoWrapper() = default;

void OdeeoWrapper::UseNetworks(const AudioAdSdks& networks) {
    // A wrapper built over given SDKs keeps all three of its own, even those that are null.
    if (!_takesNetworks) return;
    _sdk = networks.odeeo;
    _attribution = networks.attribution;
    _screenSize = networks.screenSize;
}

std::pair<int, int> OdeeoWrapper::ScreenSize() const {
    if (_screenSize) return _screenSize();
    return {1080, 1920};
}

void OdeeoWrapper::Init(std::shared_ptr<const AdKeys> adKeys, AudioAdService* audioAdService) {
    // Leaves before the service is stored, so without an app key this provider never subscribes
    // the service and SetTestMode starts no wait.
    if (!adKeys || adKeys->OdeeoAppKey().empty()) return;
    _adKeys = std::move(adKeys);
    _audioAdService = audioAdService;
    if (!_sdk) {
        eng::Log::Warning("[Odeeo] no Odeeo SDK in this run: no Odeeo audio ads");
        return;
    }
    _sdk->SetLogLevel(sdk::OdeeoLogLevel::Debug);
    // An SDK that is already up is not started again; set-up goes straight on.
    if (_sdk->IsInitialized()) {
        OnInitialized();
        return;
    }
    // Connected before Initialize so that an answer given during that call is not missed.
    _initConnections.push_back(_sdk->OnInitializationSucceeded().Connect([this] { OnInitialized(); }));
    _initConnections.push_back(_sdk->OnInitializationFailed().Connect([](int code, const std::string& message) {
        eng::Log::Error("[Odeeo] Init Failed (" + std::to_string(code) + ") : " + message);
    }));
    _sdk->Initialize(_adKeys->OdeeoAppKey());
}

void OdeeoWrapper::OnInitialized() {
    if (!_adKeys || _adKeys->OdeeoAppKey().empty()) return;
    // The device id is optional: without an attribution SDK the set-up goes on at once instead of
    // waiting for an answer.
    if (!_attribution) {
        SetupOdeeo("");
        return;
    }
    // The id may arrive after this wrapper is gone; the guard then keeps SetupOdeeo from running.
    _attribution->GetAdId(_answers.Bind<const std::string&>([this](const std::string& id) { SetupOdeeo(id); }));
}

void OdeeoWrapper::SetupOdeeo(const std::string& deviceId) {
    // Both user ids are set before any placement is created.
    _sdk->SetPublisherUserId(deviceId);
    _sdk->SetExtendedUserId(kUserIdPartner, deviceId);

    auto [w, h] = ScreenSize();
    const IconLayout icon = ComputeIconLayout(w, h);
    auto place = [&](const std::string& id) {
        // Set-up may run again on an SDK that still holds the placement, so the old one is removed
        // and the icon is always built with the current layout.
        if (_sdk->PlacementExists(id)) _sdk->RemoveAd(id);
        _sdk->CreateAudioIconAd(id);
        _sdk->SetIconSize(id, icon.size);
        _sdk->SetIconPosition(id, sdk::OdeeoIconPosition::TopLeft, icon.x, icon.y);
    };
    const std::string iconId = _adKeys->OdeeoIconPlacementId();
    place(iconId);
    _placementConnections.clear();
    // Only the real placement reports availability to this wrapper, since the cached eCPM is taken
    // from it.
    SubscribeAudio(iconId, _placementConnections, true);
    // Recreated: callbacks set on the old test placement are gone with it.
    place(_adKeys->OdeeoIconTestId());
    _testConnections.clear();
    // Lets the next SetTestMode subscribe to the new test placement; left true, it would return
    // early.
    _isOdeeoTestInitialized = false;

    // Comes last, so both placements exist by the time the service is connected.
    if (_audioAdService) _audioAdService->SetupCallbacks(*this);
}

void OdeeoWrapper::SubscribeAudio(const std::string& placementId, std::vector<eng::Connection>& into,
                                  bool availability) {
    sdk::OdeeoAudioCallbacks* cb = _sdk->AudioCallbacks(placementId);
    // A placement without audio callbacks is skipped, and its events then do not reach the
    // service.
    if (!cb) return;
    if (availability)
        into.push_back(cb->onAvailabilityChanged.Connect([this, placementId](bool available, const sdk::OdeeoAdData& d) {
            OnAvailabilityChanged(placementId, available, d);
        }));
    into.push_back(cb->onShow.Connect([this] { _onAdShow(ProviderName); }));
    into.push_back(cb->onShowFailed.Connect(
        [this](const std::string&, sdk::OdeeoShowFailReason reason, const std::string&) { OnShowFailed(reason); }));
    into.push_back(cb->onClick.Connect([this] { _onAdClicked(ProviderName); }));
    into.push_back(cb->onImpression.Connect([this](const sdk::OdeeoImpressionData& d) { OnImpression(d); }));
}

std::string OdeeoWrapper::CurrentPlacementId() const {
    if (!_adKeys) return {};
    return _isTest ? _adKeys->OdeeoIconTestId() : _adKeys->OdeeoIconPlacementId();
}

bool OdeeoWrapper::IsAdAvailable() {
    // Each check guards the next: the keys supply the placement id, and the SDK is asked about it
    // only once it is initialised.
    return _adKeys && _sdk && _sdk->IsInitialized() && _sdk->IsAdAvailable(CurrentPlacementId());
}

bool OdeeoWrapper::IsAnyAdPlaying() { return _sdk && _sdk->IsInitialized() && _sdk->IsAnyAudioAdPlaying(); }

void OdeeoWrapper::Show() {
    if (_sdk) _sdk->ShowAd(CurrentPlacementId());
}

void OdeeoWrapper::SetPause(bool isPaused) {
    // Passed to the SDK as an application pause, so it covers the SDK as a whole and not one
    // placement.
    if (_sdk) _sdk->OnApplicationPause(isPaused);
}

void OdeeoWrapper::SetTestMode(bool isTestMode, double testECPM) {
    _isTest = isTestMode;
    _testECPM = testECPM;
    // The mode and eCPM above apply at once; only the callbacks may have to wait. Nothing more is
    // started if they are already taken, if a wait is running, or if there is no service to run
    // one.
    if (_isOdeeoTestInitialized || _testRoutineRunning || !_audioAdService) return;
    // The test placement exists only once the SDK is up: wait for it, then take its callbacks.
    _testRoutineRunning = true;
    // The running flag is set before this call because a first step that succeeds inside it clears
    // the flag again. The service runs the routine, while the guard ties each step to this
    // wrapper.
    _audioAdService->StartCoroutine(
        CoAwaitTestPlacement(_answers.Bind<bool&>([this](bool& waiting) { waiting = !TakeTestCallbacksOnceReady(); })));
}

// Static and given its step by value, so the routine itself holds no pointer to the wrapper and
// can outlive it. It tries once per frame until the step reports that the wait is over.
eng::Routine OdeeoWrapper::CoAwaitTestPlacement(std::function<void(bool&)> step) {
    for (;;) {
        // Stays false when the wrapper is gone, which ends the wait with it.
        bool waiting = false;
        step(waiting);
        if (!waiting) co_return;
        co_yield eng::WaitForEndOfFrame{};
    }
}

bool OdeeoWrapper::TakeTestCallbacksOnceReady() {
    if (!(_sdk && _adKeys && _sdk->IsInitialized() && _sdk->PlacementExists(_adKeys->OdeeoIconTestId()))) return false;
    // Cleared as soon as the wait ends, so that SetTestMode can start a new one after the
    // placements are recreated.
    _testRoutineRunning = false;
    if (_isOdeeoTestInitialized) return true;
    // Availability is left out: in test mode the eCPM is the one passed to SetTestMode, not a
    // reported one.
    SubscribeAudio(_adKeys->OdeeoIconTestId(), _testConnections, false);
    _isOdeeoTestInitialized = true;
    return true;
}

double OdeeoWrapper::GetECPM() { return _isTest ? _testECPM : _cachedECPM; }

void OdeeoWrapper::OnAvailabilityChanged(const std::string& placementId, bool isAvailable, const sdk::OdeeoAdData& data) {
    eng::Log::Info(std::string("[Audio Ads] Odeeo ") + sdk::PlacementTypeName(sdk::OdeeoPlacementType::AudioIconAd) +
                   " (isAvailable " + (isAvailable ? "True" : "False") + ") Old Ecpm: " + Shortest(_cachedECPM) +
                   " -> Updated Ecpm: " + Shortest(data.eCPM) + " USD");
    if (!isAvailable || !_adKeys || SameIgnoringCase(placementId, _adKeys->OdeeoIconTestId())) return;
    // Only fills in a missing eCPM. If the first report has 0 the cache becomes 5, and a later
    // report of 8 does not change it; an impression does. An impression that paid 0 makes the next
    // report count again.
    if (_cachedECPM <= 0) {
        _cachedECPM = data.eCPM;
        if (_cachedECPM <= 0) _cachedECPM = 5;
    }
}

void OdeeoWrapper::OnImpression(const sdk::OdeeoImpressionData& data) {
    const std::string type = sdk::PlacementTypeName(data.placementType);
    eng::Log::Info("[Audio Ads] Odeeo Impression " + type + " (" + data.placementId + ")");
    // Scales one impression's pay to a thousand: 0.0042 becomes an eCPM of 4.2. Stored before the
    // paid event, so a subscriber that calls GetECPM outside test mode gets the new value.
    _cachedECPM = data.payableAmount * 1000.0;
    eng::Log::Info("[Audio Ads] Odeeo " + type + " (" + data.placementId + ") New Ecpm: " + Shortest(_cachedECPM));
    if (_onAdPaid.Count() > 0)
        _onAdPaid(ProviderName, AudioAdImpressionData(ProviderName, data.placementId, type, data.payableAmount));
}

void OdeeoWrapper::OnShowFailed(sdk::OdeeoShowFailReason reason) {
    // Passes on just the reason's name; the service answers by lifting its one-ad block and
    // backing off.
    _onAdShowFailed(ProviderName, sdk::ShowFailReasonName(reason));
}

}  // namespace Zelto::AudioAdManager
