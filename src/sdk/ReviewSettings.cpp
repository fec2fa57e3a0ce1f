/*
 * Turns the JSON text of the review section into settings and maps error codes to and from their
 * names. FromJson starts from the defaults and passes each key to ReadKey, whose readers write one
 * field or return a message. The first message ends the read, so a caller gets complete settings
 * or a failure.
 */
#include "sdk/ReviewSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"

namespace sdk {

namespace {
// Indexed by the enum's value: the order must match ReviewErrorCode, and a new code needs its name
// here.
constexpr const char* kNames[] = {"NoError", "PlayStoreNotFound", "NetworkError", "ErrorRequestingFlow",
                                  "ErrorLaunchingFlow"};
constexpr int kCount = static_cast<int>(sizeof kNames / sizeof kNames[0]);
using json = nlohmann::json;

// Each reader returns "" or the message naming the key.
std::string ReadFrames(const std::string& key, const json& v, int& field) {
    // The type test comes first, so 4.0 and "4" are refused before a number is extracted. The
    // range is checked at 64 bits, before the narrowing to int.
    if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 100000)
        return "\"storeReview." + key + "\" must be a whole number from 0 to 100000";
    field = static_cast<int>(v.get<int64_t>());
    return "";
}

std::string ReadErrorCode(const std::string& key, const json& v, ReviewErrorCode& field) {
    if (v.is_string() && ReviewErrorFromName(v.get<std::string>(), field)) return "";
    std::string all;
    for (const char* n : kNames) all += std::string(all.empty() ? "" : ", ") + n;
    return "\"storeReview." + key + "\" must be one of " + all;
}

std::string ReadKey(const std::string& key, const json& v, ReviewSettings& s) {
    if (key == "requestLatencyFrames") return ReadFrames(key, v, s.requestLatencyFrames);
    if (key == "launchLatencyFrames") return ReadFrames(key, v, s.launchLatencyFrames);
    if (key == "closeLatencyFrames") return ReadFrames(key, v, s.closeLatencyFrames);
    if (key == "autoCloseFrames") return ReadFrames(key, v, s.autoCloseFrames);
    if (key == "requestError") return ReadErrorCode(key, v, s.requestError);
    if (key == "launchError") return ReadErrorCode(key, v, s.launchError);
    // A misspelt key fails the whole section instead of quietly leaving a default in place.
    return "unknown key \"storeReview." + key + "\"";
}
}  // namespace

const char* ReviewErrorName(ReviewErrorCode code) {
    int i = static_cast<int>(code);
    // Values outside the table get a name that ReviewErrorFromName does not accept back.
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

eng::Result<ReviewSettings> ReviewSettings::FromJson(std::string_view text) {
    using Read = eng::Result<ReviewSettings>;
    // Depth is checked on the raw text, before the parser works through the nesting.
    if (eng::JsonTooDeep(text)) return Read::Fail("storeReview: " + eng::JsonTooDeepMessage());
    // With exceptions off, malformed text comes back as a discarded value, tested next.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return Read::Fail("\"storeReview\" must be an object");
    ReviewSettings s;
    for (auto& item : j.items())
        if (std::string e = ReadKey(item.key(), item.value(), s); !e.empty()) return Read::Fail(e);
    return s;
}

}  // namespace sdk
