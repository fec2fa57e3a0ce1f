// Zelto::FirebaseWrapper: the one way the service layer reports analytics. Events added before the
// analytics SDK has passed its start-up check wait in a queue; once it passes, the user properties
// go first, then the queued events in the order they were added, and later events go at once.
// Every event is also mirrored, with the same parameters as texts, as an event of the attribution
// SDK under `adjustEventToken` (an empty token switches that mirror off). In China nothing is sent.
// Send failures are written to the engine log as exceptions and never reach the caller.
#pragma once
#include "engine/core/AnswerGuard.h"
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "service/FirebaseEvent.h"
#include "service/FirebaseUserProperty.h"

namespace eng {
class Clock;
class Engine;
}  // namespace eng
namespace sdk {
class AnalyticsSdk;
class AttributionSdk;
}

namespace Zelto {

class FirebaseWrapper {
public:
    using EventType = Zelto::EventType;
    using Param = Zelto::Param;
    using Event = Zelto::Event;
    using UserProperty = Zelto::UserProperty;

    // Uses `engine`'s SDK stand-ins (sdk::SdkSystem; without them nothing is sent) and its clock.
    FirebaseWrapper(std::string adjustEventToken, eng::Engine& engine);
    // Uses the given SDKs (either may be null: that side is not sent) and the clock whose start-up
    // seconds the log lines print (null: 0); they must outlive this.
    FirebaseWrapper(std::string adjustEventToken, sdk::AnalyticsSdk* analytics, sdk::AttributionSdk* attribution,
                    const eng::Clock* clock = nullptr);
    ~FirebaseWrapper();
    FirebaseWrapper(const FirebaseWrapper&) = delete;
    FirebaseWrapper& operator=(const FirebaseWrapper&) = delete;

    // Starts the analytics SDK's start-up check, or switches analytics off for good in China.
    void Initialize(bool isInChina);
    void AddEvent(EventType eventType, std::vector<Param> parameters = {});
    void AddEvent(std::string customEventName, std::vector<Param> parameters = {});
    // The custom event "ze_error" with the text parameter "arg".
    void AddErrorEvent(const std::string& message);
    // Replaces the user properties with a new unsent set and tries to send.
    void SetUserProperty(std::vector<std::pair<std::string, std::string>> properties);
    // Marks analytics ready, as a passed start-up check does, and tries to send.
    void StartAnalytics();

    bool AnalyticsInitializing() const { return _analyticsInitializing; }
    bool AnalyticsReady() const { return _analyticsReady; }
    size_t QueuedEventCount() const { return eventQueue.size(); }

    std::deque<Event> eventQueue;
    std::optional<UserProperty> userProperty;
    std::string adjustEventToken;

private:
    void TrySend();
    void SendEvent(const Event& e);
    void MirrorEvent(const Event& e);
    void OnDependencyCheck(int status);

    sdk::AnalyticsSdk* _analytics = nullptr;
    sdk::AttributionSdk* _attribution = nullptr;
    const eng::Clock* _clock = nullptr;
    bool _analyticsInitializing = true;
    bool _analyticsReady = false;
    bool _sending = false;
    // Pending SDK answers hold a weak copy, so an answer after this wrapper is gone does nothing.
    eng::AnswerGuard _answers;  // the SDK's late answers reach nobody once this wrapper is gone
};

}  // namespace Zelto
