// sdk::AnalyticsStandIn: the analytics SDK as this desktop build has it. It answers the start-up
// check with the configured status a few frames later, and writes every call as one JSON line to
// "analytics.jsonl". It applies the real service's documented limits and handles each violation
// as the service does, dropping the item and logging an error, so what passes here survives there:
//
//   event names       1-40 letters, digits and '_', starting with a letter
//   parameters        at most 25 per event (the rest are dropped); names as event names
//   text values       at most 100 characters (UTF-16 units, as the service counts)
//   user properties   names 1-24 characters as above, values at most 36 characters
//   reserved prefixes "firebase_", "google_", "ga_" (names that start with one are refused)
#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "sdk/AnalyticsSdk.h"
#include "sdk/SdkConfig.h"
#include "sdk/SdkDispatcher.h"
#include "sdk/SdkJsonlLog.h"
#include "sdk/SdkTimeSource.h"

namespace sdk {

// One event as it was accepted (after the limits were applied).
struct AnalyticsRecord {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
};

class AnalyticsStandIn final : public AnalyticsSdk {
public:
    AnalyticsStandIn(AnalyticsSettings settings, SdkDispatcher& dispatcher, std::string jsonlPath,
                     SdkTimeSource now);

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;

    // What was accepted, for tests and the run summary: the last kKeptEvents events (the file
    // has them all), and how many were accepted since start.
    const std::deque<AnalyticsRecord>& events() const { return _events; }
    int64_t eventCount() const { return _eventCount; }
    const std::map<std::string, std::string, std::less<>>& userProperties() const { return _userProperties; }
    // Violations reported since start.
    int violationCount() const { return _violations; }
    AnalyticsSettings& settings() { return _settings; }

    static constexpr size_t kMaxNameLength = 40;
    static constexpr size_t kMaxParameters = 25;
    static constexpr size_t kMaxTextValueLength = 100;
    static constexpr size_t kMaxUserPropertyNameLength = 24;
    static constexpr size_t kMaxUserPropertyValueLength = 36;
    static constexpr size_t kKeptEvents = 1000;

private:
    void Violation(const std::string& message);

    AnalyticsSettings _settings;
    SdkDispatcher& _dispatcher;
    SdkJsonlLog _log;
    SdkTimeSource _now;
    std::deque<AnalyticsRecord> _events;
    int64_t _eventCount = 0;
    std::map<std::string, std::string, std::less<>> _userProperties;
    int _violations = 0;
};

}  // namespace sdk
