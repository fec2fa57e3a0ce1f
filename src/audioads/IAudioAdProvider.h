// Zelto::AudioAdManager::IAudioAdProvider: one audio-ad network as the audio-ad service sees it:
// start-up, availability, show, pause, test mode, eCPM and four events. Subscribing to an event
// (Connect) is its add operation; dropping or disconnecting the connection is its remove.
#pragma once
#include <memory>
#include <string>

#include "audioads/AudioAdImpressionData.h"
#include "audioads/AudioAdSdks.h"
#include "engine/core/Signal.h"

namespace Zelto {
class AdKeys;
}

namespace Zelto::AudioAdManager {

class AudioAdService;

class IAudioAdProvider {
public:
    using NameEvent = eng::Signal<const std::string&>;
    using FailedEvent = eng::Signal<const std::string&, const std::string&>;  // name, reason
    using PaidEvent = eng::Signal<const std::string&, const AudioAdImpressionData&>;

    virtual ~IAudioAdProvider() = default;

    // The networks to work through, from the service that owns the provider, before Init. A
    // provider built over SDKs of its own keeps those.
    virtual void UseNetworks(const AudioAdSdks& /*networks*/) {}

    // Starts the provider's SDK; the provider calls SetupCallbacks of the service once it is ready.
    virtual void Init(std::shared_ptr<const AdKeys> adKeys, AudioAdService* audioAdService) = 0;
    // An audio ad of this provider is playing or paused.
    virtual bool IsAnyAdPlaying() = 0;
    virtual bool IsAdAvailable() = 0;
    // This provider is the Odeeo provider and has an ad available.
    virtual bool isOdeeoAdAvailable() = 0;
    virtual void Show() = 0;
    virtual void SetPause(bool isPaused) = 0;
    virtual void SetTestMode(bool isTestMode, double testECPM) = 0;
    // US dollars per thousand impressions.
    virtual double GetECPM() = 0;

    virtual NameEvent& OnAdShow() = 0;
    virtual FailedEvent& OnAdShowFailed() = 0;
    virtual NameEvent& OnAdClicked() = 0;
    virtual PaidEvent& OnAdPaid() = 0;

    virtual std::string Name() const = 0;
};

}  // namespace Zelto::AudioAdManager
