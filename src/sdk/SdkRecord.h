// One report line of a stand-in as JSON: the call's name and the time it was made, to which the
// caller adds the call's own fields. Narrow on purpose (it brings in the JSON library): only the
// stand-ins' sources include it.
#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "sdk/SdkTimeSource.h"

namespace sdk {

inline nlohmann::ordered_json SdkRecord(const SdkTimeSource& now, std::string_view call) {
    nlohmann::ordered_json j;
    double t = now ? now() : 0.0;
    j["time"] = eng::FormatIso8601(t);
    j["utc"] = t;
    j["call"] = call;
    return j;
}

// Compact text; text that is not valid UTF-8 is written with replacement characters, never thrown on.
inline std::string SdkRecordText(const nlohmann::ordered_json& j) {
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace sdk
