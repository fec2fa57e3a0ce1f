/*
 * Queues analytics events until the SDK is ready, then sends them one by one and contains any
 * failure. Two flags steer it: while the start-up check is pending events are kept, once it has
 * passed they are sent, and with both flags false new ones are dropped. AddEvent, SetUserProperty,
 * StartAnalytics and a passed check all end in TrySend, the one place that empties the queue.
 * SendEvent passes each event to the attribution mirror first and then to analytics.
 */
#include "service/FirebaseWrapper.h"

#include <optional>
#include <stdexcept>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "sdk/AnalyticsSdk.h"
#include "sdk/AttributionSdk.h"
#include "sdk/SdkSystem.h"
#include "service/FirebaseFormat.h"

namespace Zelto {

namespace {
// Seconds since start-up (0 without a clock) as the start-up log lines print it: the shortest
// text of the single-precision value.
std::string RealtimeText(const eng::Clock* clock) {
    return eng::NumberText::Shortest(static_cast<float>(clock ? clock->Realtime() : 0.0));
}

// An empty result means a value type outside the enum; SendEvent leaves that parameter out and
// still sends the event.
std::optional<sdk::AnalyticsParameter> ToSdk(const Param& p) {
    switch (p.valueType) {
        case Param::ValueType::Int: return sdk::AnalyticsParameter::Int(p.Name(), p.intValue);
        case Param::ValueType::Float: return sdk::AnalyticsParameter::Float(p.Name(), p.floatValue);
        case Param::ValueType::String: return sdk::AnalyticsParameter::Text(p.Name(), p.stringValue);
    }
    return std::nullopt;
}

std::optional<std::string> MirrorValue(const Param& p) {
    switch (p.valueType) {
        case Param::ValueType::Int: return std::to_string(p.intValue);
        case Param::ValueType::Float: return FirebaseFormat::F18(p.floatValue);
        case Param::ValueType::String: return p.stringValue;
    }
    return std::nullopt;
}

// Call this only from inside a catch block: the bare throw rethrows the exception being handled,
// to sort it by type, and with none in flight it would end the program.
void LogFailure(const char* where) {
    try {
        throw;
    } catch (const std::exception& e) {
        eng::Log::Exception(e, where);
    } catch (...) {
        eng::Log::Exception("unknown", "non-standard exception", where);
    }
}
}  // namespace

// Delegates with null SDKs first, so the start-up line is logged before the SDK system is looked
// up. If there is none, both pointers stay null.
FirebaseWrapper::FirebaseWrapper(std::string adjustEventToken, eng::Engine& engine)
    : FirebaseWrapper(std::move(adjustEventToken), nullptr, nullptr, &engine.clock()) {
    if (auto* sdks = engine.GetSystem<sdk::SdkSystem>()) {
        _analytics = &sdks->analytics();
        _attribution = &sdks->attribution();
    } else {
        eng::Log::Error("[FirebaseManager] the engine has no SDK system; analytics and its mirror are off");
    }
}

FirebaseWrapper::FirebaseWrapper(std::string token, sdk::AnalyticsSdk* analytics, sdk::AttributionSdk* attribution,
                                 const eng::Clock* clock)
    : adjustEventToken(std::move(token)),
      _analytics(analytics),
      _attribution(attribution),
      _clock(clock) {
    eng::Log::Info("FirebaseManager() time=" + RealtimeText(_clock));
}

FirebaseWrapper::~FirebaseWrapper() = default;

void FirebaseWrapper::Initialize(bool isInChina) {
    if (isInChina) {
        eng::Log::Info("FirebaseManager() IsInChina() == true. skip all.");
        // With both flags now false AddEvent drops new events; those queued earlier stay in the
        // queue unsent.
        _analyticsInitializing = false;
        return;
    }
    try {
        // Thrown so that a missing SDK takes the same path as a failing one: logged below, with
        // initializing cleared so that events no longer pile up.
        if (!_analytics) throw std::logic_error("no analytics SDK to start");
        _analytics->CheckAndFixDependenciesAsync(_answers.Bind<sdk::DependencyStatus>(
            [this](sdk::DependencyStatus status) { OnDependencyCheck(static_cast<int>(status)); }));
    } catch (...) {
        LogFailure("[FirebaseManager.Initialize]");
        _analyticsInitializing = false;
    }
}

void FirebaseWrapper::OnDependencyCheck(int statusValue) {
    try {
        auto status = static_cast<sdk::DependencyStatus>(statusValue);
        std::string name = sdk::DependencyStatusName(status);
        eng::Log::Info("FirebaseApp.CheckAndFixDependenciesAsync End: time=" + RealtimeText(_clock) + " Status=" + name);
        // Cleared before the status is looked at, so a failed check also ends the waiting and
        // later events are dropped, not queued.
        _analyticsInitializing = false;
        if (status != sdk::DependencyStatus::Available) {
            eng::Log::Error("Firebase Dependencies error: " + name);
            return;
        }
        _analyticsReady = true;
        TrySend();
    } catch (...) {
        LogFailure("[FirebaseManager.CheckAndFixDependenciesAsync]");
        _analyticsInitializing = false;
    }
}

void FirebaseWrapper::AddEvent(EventType eventType, std::vector<Param> parameters) {
    // Accepts events while the check is pending or after it has passed.
    if (!_analyticsInitializing && !_analyticsReady) return;
    eventQueue.emplace_back(eventType, std::move(parameters));
    TrySend();
}

void FirebaseWrapper::AddEvent(std::string customEventName, std::vector<Param> parameters) {
    if (!_analyticsInitializing && !_analyticsReady) return;
    eventQueue.emplace_back(std::move(customEventName), std::move(parameters));
    TrySend();
}

void FirebaseWrapper::AddErrorEvent(const std::string& message) {
    AddEvent(std::string("ze_error"), {Param("arg", message)});
}

// Unlike AddEvent this has no gate: the set is stored even while analytics is off. Each call
// starts with Sent false, so the same pairs given twice are sent twice.
void FirebaseWrapper::SetUserProperty(std::vector<std::pair<std::string, std::string>> properties) {
    userProperty = UserProperty{std::move(properties), false};
    TrySend();
}

void FirebaseWrapper::StartAnalytics() {
    _analyticsReady = true;
    TrySend();
}

void FirebaseWrapper::TrySend() {
    if (!_analyticsReady) return;
    // A failed send is logged as an exception, and the log's listeners may add an event from
    // inside this loop; the running loop sends it, so it must not start a second one.
    if (_sending) return;
    _sending = true;
    if (userProperty && !userProperty->Sent) {
        try {
            userProperty->Send(_analytics, _attribution, adjustEventToken);
        } catch (...) {
            LogFailure("[FirebaseManager.UserProperty.Send]");
        }
    }
    // Events added by the reports of failed sends wait for the next try, so sends that keep
    // failing cannot keep this loop going for ever.
    size_t before = eventQueue.size();
    bool failed = false;
    // The first `before` events are all tried, even if some fail; events added meanwhile are sent
    // only while nothing has failed. With two queued events that both fail and each add one, two
    // sends are made and the two new events stay queued.
    while (!eventQueue.empty() && (before > 0 || !failed)) {
        // Taken off the queue before sending, so a failed event is not retried and events added
        // during the send cannot disturb it.
        Event e = std::move(eventQueue.front());
        eventQueue.pop_front();
        if (before > 0) --before;
        try {
            SendEvent(e);
        } catch (...) {
            failed = true;
            LogFailure("[FirebaseManager.SendEvent]");
        }
    }
    // Reached after failures too, since both sends above catch everything; left true, it would
    // block every later try.
    _sending = false;
}

void FirebaseWrapper::SendEvent(const Event& e) {
    // The mirror does not depend on the analytics SDK being there. If it throws, the analytics
    // send below is skipped as well, because only TrySend catches.
    if (!adjustEventToken.empty()) MirrorEvent(e);
    // An unknown type has no name; an empty custom name still goes, so the SDK reports it.
    std::string name = e.Name();
    if ((name.empty() && e.type != EventType::Custom) || !_analytics) return;
    if (e.parameters.empty()) {
        _analytics->LogEvent(name);
        return;
    }
    std::vector<sdk::AnalyticsParameter> params;
    params.reserve(e.parameters.size());
    for (auto& p : e.parameters)
        if (auto sp = ToSdk(p)) params.push_back(std::move(*sp));
    _analytics->LogEvent(name, params);
}

// The ad id arrives through a callback, so the event is finished and tracked there. The callback
// captures the SDK pointer and copies, not this wrapper, and holds the event by shared pointer so
// that it can still add to it.
void FirebaseWrapper::MirrorEvent(const Event& e) {
    if (!_attribution) return;
    auto event = std::make_shared<sdk::AttributionEvent>(adjustEventToken);
    // The answer holds its own copy of the name and parameters.
    _attribution->GetAdId([attribution = _attribution, event, name = e.Name(),
                           params = e.parameters](const std::string& adId) {
        event->AddCallbackParameter("event_name", name);
        event->AddCallbackParameter("adid", adId);
        for (auto& p : params) {
            std::string key = p.Name();
            auto value = MirrorValue(p);
            // Parameters without a name or with an unknown value type are left out; the rest of
            // the event still goes.
            if (key.empty() || !value) continue;
            event->AddCallbackParameter(std::move(key), std::move(*value));
        }
        attribution->TrackEvent(*event);
    });
}

}  // namespace Zelto
