/*
 * Writes each analytics call as one JSON line and applies the limits on names, text lengths and
 * parameter counts. Accepted events and user properties are also kept in memory, while refused
 * data is counted as a violation, logged as an error and noted in the same JSON line. The
 * dependency check answers later through the dispatcher with the status from the settings.
 */
#include "sdk/AnalyticsStandIn.h"

#include <array>

#include "engine/core/Log.h"
#include "sdk/AnalyticsText.h"
#include "sdk/SdkRecord.h"

namespace sdk {

namespace {
// Must keep the order of DependencyStatus, because both conversions below use the position as the
// enum value: index 3 is UnavailableMissing in both.
constexpr std::array<const char*, 8> kStatusNames = {
    "Available",          "UnavailableDisabled",       "UnavailableInvalid",  "UnavailableMissing",
    "UnavailablePermission", "UnavailableUpdateRequired", "UnavailableUpdating", "UnavailableOther",
};

nlohmann::ordered_json ValueJson(const AnalyticsParameter& p) {
    if (auto* i = std::get_if<int64_t>(&p.value)) return *i;
    if (auto* d = std::get_if<double>(&p.value)) return *d;  // NaN and infinities become null
    return std::get<std::string>(p.value);
}
}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    auto i = static_cast<size_t>(status);
    // A number outside the enum, for example from a cast, gets the last name instead of reading
    // past the table.
    return i < kStatusNames.size() ? kStatusNames[i] : "UnavailableOther";
}

std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name) {
    // The match is exact, including case.
    for (size_t i = 0; i < kStatusNames.size(); ++i)
        if (name == kStatusNames[i]) return static_cast<DependencyStatus>(i);
    return std::nullopt;
}

AnalyticsStandIn::AnalyticsStandIn(AnalyticsSettings settings, SdkDispatcher& dispatcher,
                                   std::string jsonlPath, SdkTimeSource now)
    : _settings(settings), _dispatcher(dispatcher), _log(std::move(jsonlPath)), _now(std::move(now)) {}

void AnalyticsStandIn::Violation(const std::string& message) {
    ++_violations;
    eng::Log::Error("[Analytics] " + message);
}

void AnalyticsStandIn::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    auto j = SdkRecord(_now, "CheckAndFixDependenciesAsync");
    j["status"] = DependencyStatusName(_settings.dependencyStatus);
    j["latencyFrames"] = _settings.latencyFrames;
    _log.WriteLine(SdkRecordText(j));
    // The status is taken now, as the real check starts now; the answer comes later.
    _dispatcher.Post(_settings.latencyFrames, [done = std::move(done), status = _settings.dependencyStatus] {
        // An empty callback is allowed; the check is then only logged.
        if (done) done(status);
    });
}

// The empty list selects the overload below, so an event without parameters passes the same name
// check and is written with an empty "parameters" object.
void AnalyticsStandIn::LogEvent(std::string_view name) { LogEvent(name, {}); }

void AnalyticsStandIn::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    auto j = SdkRecord(_now, "LogEvent");
    j["name"] = name;
    auto errors = nlohmann::ordered_json::array();
    auto report = [&](const std::string& message) {
        Violation(message);
        errors.push_back(message);
    };

    // CheckName returns an empty text for a good name and the reason otherwise. A bad event name
    // ends the call here: the line is still written, but the parameters are not looked at and the
    // event is neither kept nor counted.
    if (auto why = AnalyticsText::CheckName(name, kMaxNameLength); !why.empty()) {
        report("event \"" + std::string(name) + "\" dropped: " + why);
        j["dropped"] = true;
        j["errors"] = errors;
        _log.WriteLine(SdkRecordText(j));
        return;
    }

    AnalyticsRecord record{std::string(name), {}};
    auto params = nlohmann::ordered_json::object();
    for (size_t i = 0; i < parameters.size(); ++i) {
        const auto& p = parameters[i];
        // The limit goes by position, so a parameter dropped below still uses up its place.
        // Everything past the limit gives a single report: two parameters too many count as one
        // violation that names 2.
        if (i >= kMaxParameters) {
            report("event \"" + record.name + "\": " + std::to_string(parameters.size() - kMaxParameters) +
                   " parameters past the first " + std::to_string(kMaxParameters) + " dropped");
            break;
        }
        if (auto why = AnalyticsText::CheckName(p.name, kMaxNameLength); !why.empty()) {
            report("event \"" + record.name + "\": parameter \"" + p.name + "\" dropped: " + why);
            continue;
        }
        // Only texts have a length limit, and one of exactly the maximum passes. Length is in
        // UTF-16 units, so a character outside the basic plane, such as most emoji, counts as two.
        if (auto* text = std::get_if<std::string>(&p.value);
            text && AnalyticsText::Utf16Length(*text) > kMaxTextValueLength) {
            report("event \"" + record.name + "\": parameter \"" + p.name + "\" dropped: its text is longer than " +
                   std::to_string(kMaxTextValueLength) + " characters");
            continue;
        }
        // A repeated name overwrites the earlier value in the JSON object, while the kept record
        // holds both entries in call order.
        params[p.name] = ValueJson(p);
        record.parameters.push_back(p);
    }
    j["parameters"] = params;
    if (!errors.empty()) j["errors"] = errors;
    _log.WriteLine(SdkRecordText(j));
    _events.push_back(std::move(record));
    ++_eventCount;
    // Only the newest kKeptEvents records stay; _eventCount goes on counting every accepted event.
    if (_events.size() > kKeptEvents) _events.pop_front();
}

void AnalyticsStandIn::SetUserProperty(std::string_view name, std::string_view value) {
    auto j = SdkRecord(_now, "SetUserProperty");
    j["name"] = name;
    j["value"] = value;
    std::string why = AnalyticsText::CheckName(name, kMaxUserPropertyNameLength);
    // The value is measured only when the name is good, so a refused property reports one reason.
    if (why.empty() && AnalyticsText::Utf16Length(value) > kMaxUserPropertyValueLength)
        why = "its value is longer than " + std::to_string(kMaxUserPropertyValueLength) + " characters";
    if (!why.empty()) {
        std::string message = "user property \"" + std::string(name) + "\" dropped: " + why;
        Violation(message);
        j["dropped"] = true;
        j["errors"] = nlohmann::ordered_json::array({message});
    } else {
        // A later value replaces the earlier one for the same name; a refused call leaves the
        // earlier one in place.
        _userProperties.insert_or_assign(std::string(name), std::string(value));
    }
    _log.WriteLine(SdkRecordText(j));
}

}  // namespace sdk
