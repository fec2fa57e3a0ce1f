// sdk::AnalyticsSdk: the operations the game uses of the analytics SDK: the asynchronous start-up
// dependency check, logging an event (by name alone or with typed parameters) and setting a user
// property. Answers (the check's status) arrive later on the main thread. The stand-in that
// implements it is AnalyticsStandIn; the game reaches it through SdkSystem.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace sdk {

// Result of the start-up check; only the first value means analytics can be used.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

const char* DependencyStatusName(DependencyStatus status);
// The status with that name, or none.
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name);

// One event parameter: a name and a 64-bit integer, a 64-bit float or a text.
struct AnalyticsParameter {
    std::string name;
    std::variant<int64_t, double, std::string> value;

    static AnalyticsParameter Int(std::string name, int64_t v) { return {std::move(name), v}; }
    static AnalyticsParameter Float(std::string name, double v) { return {std::move(name), v}; }
    static AnalyticsParameter Text(std::string name, std::string v) { return {std::move(name), std::move(v)}; }
};

class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;
    // `done` is called once, on the main thread, a few frames later.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
};

}  // namespace sdk
