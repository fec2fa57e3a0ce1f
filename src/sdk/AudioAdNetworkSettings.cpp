/*
 * Parses the audio ad settings strictly: unknown keys, wrong types, values out of range and
 * reversed minimum and maximum pairs are refused with a message that names the key. FromJson
 * checks the top level and hands each network's section to ReadNetwork, which reads the fields
 * through a Reader. Keys that are absent leave the defaults in place. On failure the partly filled
 * settings are dropped and only the error is returned.
 */
#include "sdk/AudioAdNetworkSettings.h"

#include <initializer_list>

#include <nlohmann/json.hpp>

#include "engine/core/NumberText.h"

namespace sdk {

namespace {
using json = nlohmann::json;

// Reads optional fields from one JSON object and keeps the first error. Once `error` is set the
// readers do nothing, so the caller can list all fields and test for failure once at the end.
// `where` is the key path with its closing dot, put before the key in messages.
struct Reader {
    const json& obj;
    std::string where;
    std::string error;

    void Number(const char* key, double& out, double min, double max) {
        auto it = obj.find(key);
        if (it == obj.end() || !error.empty()) return;
        if (!it->is_number() || it->get<double>() < min || it->get<double>() > max) {
            error = "\"" + where + key + "\" must be a number from " + eng::NumberText::Shortest(min) + " to " +
                    eng::NumberText::Shortest(max);
            return;
        }
        out = it->get<double>();
    }
    void Int(const char* key, int& out, int min, int max) {
        auto it = obj.find(key);
        if (it == obj.end() || !error.empty()) return;
        // The value is compared as 64 bits before it is narrowed: 4294967296 would become 0 as a
        // 32-bit int, but here it exceeds the maximum and is refused. A number written as 3.0 is a
        // float to the JSON library and is refused too.
        if (!it->is_number_integer() || it->get<int64_t>() < min || it->get<int64_t>() > max) {
            error = "\"" + where + key + "\" must be a whole number from " + std::to_string(min) + " to " +
                    std::to_string(max);
            return;
        }
        out = static_cast<int>(it->get<int64_t>());
    }
    void Bool(const char* key, bool& out) {
        auto it = obj.find(key);
        if (it == obj.end() || !error.empty()) return;
        if (!it->is_boolean()) {
            error = "\"" + where + key + "\" must be true or false";
            return;
        }
        out = it->get<bool>();
    }
    void Known(std::initializer_list<const char*> keys) {
        for (auto& [key, value] : obj.items()) {
            bool ok = false;
            for (const char* k : keys) ok = ok || key == k;
            if (!ok && error.empty()) error = "unknown key \"" + where + key + "\"";
        }
    }
};

// Returns an empty string on success. A null `reportsEcpm` means the network has no such setting,
// so that key is then refused as unknown.
std::string ReadNetwork(const json& obj, const std::string& where, AudioAdNetworkSettings& s, bool* reportsEcpm) {
    // The closing dot is cut off because the message is about the section itself: "a.b." is shown
    // as "a.b".
    if (!obj.is_object()) return "\"" + where.substr(0, where.size() - 1) + "\" must be an object";
    Reader r{obj, where, {}};
    if (reportsEcpm) {
        // Unknown keys are checked before any value is read, so a misspelt key is reported ahead
        // of a bad value elsewhere in the section.
        r.Known({"initLatencyFrames", "initFails", "answerLatencyFrames", "firstFillSeconds", "refillSecondsMin",
                 "refillSecondsMax", "fillRate", "ecpmMin", "ecpmMax", "adSecondsMin", "adSecondsMax",
                 "showFailureRate", "clickRate", "reportsEcpm"});
        r.Bool("reportsEcpm", *reportsEcpm);
    } else {
        r.Known({"initLatencyFrames", "initFails", "answerLatencyFrames", "firstFillSeconds", "refillSecondsMin",
                 "refillSecondsMax", "fillRate", "ecpmMin", "ecpmMax", "adSecondsMin", "adSecondsMax",
                 "showFailureRate", "clickRate"});
    }
    r.Int("initLatencyFrames", s.initLatencyFrames, 0, 100000);
    r.Bool("initFails", s.initFails);
    r.Int("answerLatencyFrames", s.answerLatencyFrames, 0, 100000);
    r.Number("firstFillSeconds", s.firstFillSeconds, 0, 1e6);
    r.Number("refillSecondsMin", s.refillSecondsMin, 0, 1e6);
    r.Number("refillSecondsMax", s.refillSecondsMax, 0, 1e6);
    r.Number("fillRate", s.fillRate, 0, 1);
    r.Number("ecpmMin", s.ecpmMin, 0, 1e6);
    r.Number("ecpmMax", s.ecpmMax, 0, 1e6);
    r.Number("adSecondsMin", s.adSecondsMin, 0.1, 3600);
    r.Number("adSecondsMax", s.adSecondsMax, 0.1, 3600);
    r.Number("showFailureRate", s.showFailureRate, 0, 1);
    r.Number("clickRate", s.clickRate, 0, 1);
    if (!r.error.empty()) return r.error;
    // The pairs are compared after reading, so a lone minimum is also checked against the default
    // maximum. Equal values pass and give a fixed value.
    if (s.refillSecondsMax < s.refillSecondsMin) return "\"" + where + "refillSecondsMax\" is below refillSecondsMin";
    if (s.ecpmMax < s.ecpmMin) return "\"" + where + "ecpmMax\" is below ecpmMin";
    if (s.adSecondsMax < s.adSecondsMin) return "\"" + where + "adSecondsMax\" is below adSecondsMin";
    return {};
}
}  // namespace

eng::Result<AudioAdSettings> AudioAdSettings::FromJson(std::string_view text) {
    using Read = eng::Result<AudioAdSettings>;
    // Exceptions are turned off for the parse; malformed text gives a discarded value, which is
    // reported like a root that is not an object.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return Read::Fail("\"audioAds\" must be an object");
    for (auto& [key, value] : root.items())
        if (key != "odeeo" && key != "audiomob") return Read::Fail("unknown key \"audioAds." + key + "\"");
    AudioAdSettings out;
    // A section that is absent is skipped, so that network keeps its defaults; empty text from
    // ReadNetwork means the section was accepted.
    if (auto it = root.find("odeeo"); it != root.end())
        if (auto e = ReadNetwork(*it, "audioAds.odeeo.", out.odeeo, &out.odeeoReportsEcpm); !e.empty())
            return Read::Fail(e);
    if (auto it = root.find("audiomob"); it != root.end())
        if (auto e = ReadNetwork(*it, "audioAds.audiomob.", out.audiomob, nullptr); !e.empty()) return Read::Fail(e);
    return out;
}

}  // namespace sdk
