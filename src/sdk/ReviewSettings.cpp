#include "sdk/ReviewSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"

namespace sdk {

namespace {
constexpr const char* kNames[] = {"NoError", "PlayStoreNotFound", "NetworkError", "ErrorRequestingFlow",
                                  "ErrorLaunchingFlow"};
constexpr int kCount = static_cast<int>(sizeof kNames / sizeof kNames[0]);
}  // namespace

const char* ReviewErrorName(ReviewErrorCode code) {
    int i = static_cast<int>(code);
    return i >= 0 && i < kCount ? kNames[i] : "ErrorUnknown";
}

bool ReviewErrorFromName(std::string_view name, ReviewErrorCode& out) {
    for (int i = 0; i < kCount; ++i)
        if (name == kNames[i]) {
            out = static_cast<ReviewErrorCode>(i);
            return true;
        }
    return false;
}

std::string ReviewSettings::Read(std::string_view text, ReviewSettings& out) {
    using json = nlohmann::json;
    if (eng::JsonTooDeep(text)) return "storeReview: " + eng::JsonTooDeepMessage();
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return "\"storeReview\" must be an object";
    ReviewSettings s = out;
    for (auto& item : j.items()) {
        // Named copies, not structured bindings: lambdas below capture them.
        const std::string key = item.key();
        const json& v = item.value();
        auto frames = [&](int& field) -> std::string {
            if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 100000)
                return "\"storeReview." + key + "\" must be a whole number from 0 to 100000";
            field = static_cast<int>(v.get<int64_t>());
            return "";
        };
        auto error = [&](ReviewErrorCode& field) -> std::string {
            std::string all;
            for (const char* n : kNames) all += std::string(all.empty() ? "" : ", ") + n;
            if (!v.is_string() || !ReviewErrorFromName(v.get<std::string>(), field))
                return "\"storeReview." + key + "\" must be one of " + all;
            return "";
        };
        std::string e;
        if (key == "requestLatencyFrames") e = frames(s.requestLatencyFrames);
        else if (key == "launchLatencyFrames") e = frames(s.launchLatencyFrames);
        else if (key == "closeLatencyFrames") e = frames(s.closeLatencyFrames);
        else if (key == "autoCloseFrames") e = frames(s.autoCloseFrames);
        else if (key == "requestError") e = error(s.requestError);
        else if (key == "launchError") e = error(s.launchError);
        else e = "unknown key \"storeReview." + key + "\"";
        if (!e.empty()) return e;
    }
    out = s;
    return "";
}

}  // namespace sdk
