#include "sdk/SdkConfig.h"

#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "engine/content/JsonLimits.h"

namespace sdk {

namespace {
using json = nlohmann::json;

// A settings error: the message names the key, the caller adds the file.
struct BadValue : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void RejectUnknown(const json& obj, const std::string& where, std::initializer_list<const char*> known) {
    for (auto& [key, value] : obj.items()) {
        bool ok = false;
        for (auto* k : known) ok = ok || key == k;
        if (!ok) throw BadValue("unknown key \"" + where + key + "\"");
    }
}

const json* Member(const json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

void ReadInt(const json& obj, const std::string& where, const char* key, int& out, int min, int max) {
    auto* v = Member(obj, key);
    if (!v) return;
    bool ok = v->is_number_integer();
    int64_t n = 0;
    if (ok && v->is_number_unsigned()) {
        ok = v->get<uint64_t>() <= static_cast<uint64_t>(max);
        n = ok ? static_cast<int64_t>(v->get<uint64_t>()) : 0;
    } else if (ok) {
        n = v->get<int64_t>();
    }
    if (!ok || n < min || n > max)
        throw BadValue("\"" + where + key + "\" must be a whole number from " + std::to_string(min) +
                       " to " + std::to_string(max));
    out = static_cast<int>(n);
}

void ReadBool(const json& obj, const std::string& where, const char* key, bool& out) {
    auto* v = Member(obj, key);
    if (!v) return;
    if (!v->is_boolean()) throw BadValue("\"" + where + key + "\" must be true or false");
    out = v->get<bool>();
}

void ReadText(const json& obj, const std::string& where, const char* key, std::string& out) {
    auto* v = Member(obj, key);
    if (!v) return;
    if (!v->is_string()) throw BadValue("\"" + where + key + "\" must be a text");
    out = v->get<std::string>();
}

const json* Section(const json& obj, const std::string& where, const char* key) {
    auto* v = Member(obj, key);
    if (v && !v->is_object()) throw BadValue("\"" + where + key + "\" must be an object");
    return v;
}

void ReadAnalytics(const json& a, AnalyticsSettings& s) {
    const std::string w = "analytics.";
    RejectUnknown(a, w, {"dependencyStatus", "latencyFrames"});
    if (auto* v = Member(a, "dependencyStatus")) {
        auto status = v->is_string() ? ParseDependencyStatus(v->get<std::string>()) : std::nullopt;
        if (!status)
            throw BadValue("\"analytics.dependencyStatus\" must be one of Available, UnavailableDisabled, "
                           "UnavailableInvalid, UnavailableMissing, UnavailablePermission, "
                           "UnavailableUpdateRequired, UnavailableUpdating, UnavailableOther");
        s.dependencyStatus = *status;
    }
    ReadInt(a, w, "latencyFrames", s.latencyFrames, 0, 100000);
}

void ReadAttributionData(const json& d, AttributionData& out) {
    const std::string w = "attribution.attribution.";
    RejectUnknown(d, w, {"trackerToken", "trackerName", "network", "campaign", "adgroup", "creative",
                         "clickLabel", "costType", "costAmount", "costCurrency"});
    ReadText(d, w, "trackerToken", out.trackerToken);
    ReadText(d, w, "trackerName", out.trackerName);
    ReadText(d, w, "network", out.network);
    ReadText(d, w, "campaign", out.campaign);
    ReadText(d, w, "adgroup", out.adgroup);
    ReadText(d, w, "creative", out.creative);
    ReadText(d, w, "clickLabel", out.clickLabel);
    ReadText(d, w, "costType", out.costType);
    ReadText(d, w, "costCurrency", out.costCurrency);
    if (auto* v = Member(d, "costAmount")) {
        if (v->is_null()) out.costAmount.reset();
        else if (v->is_number()) out.costAmount = v->get<double>();
        else throw BadValue("\"" + w + "costAmount\" must be a number or null");
    }
}

void ReadAttribution(const json& a, AttributionSettings& s) {
    const std::string w = "attribution.";
    RejectUnknown(a, w, {"latencyFrames", "adId", "sendAttribution", "attributionDelayFrames", "attribution"});
    ReadInt(a, w, "latencyFrames", s.latencyFrames, 0, 100000);
    ReadText(a, w, "adId", s.adId);
    ReadBool(a, w, "sendAttribution", s.sendAttribution);
    ReadInt(a, w, "attributionDelayFrames", s.attributionDelayFrames, 0, 10000000);
    if (auto* d = Section(a, w, "attribution")) ReadAttributionData(*d, s.attribution);
}
}  // namespace

std::optional<SdkConfig> SdkConfig::Load(const std::string& path, std::string* error) {
    eng::FileStatus st;
    auto text = eng::Files::ReadText(path, &st);
    if (!text) {
        if (error) *error = "cannot read the SDK settings: " + st.error;
        return std::nullopt;
    }
    return Parse(*text, path, error);
}

std::optional<SdkConfig> SdkConfig::Parse(std::string_view text, std::string_view origin, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<SdkConfig> {
        if (error) *error = "SDK settings " + std::string(origin) + ": " + why;
        return std::nullopt;
    };
    if (eng::JsonTooDeep(text)) return fail(eng::JsonTooDeepMessage());
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) return fail("not valid JSON");
    if (!root.is_object()) return fail("the settings must be one JSON object");
    SdkConfig c;
    try {
        if (auto* v = Member(root, "seed")) {
            if (!v->is_number_unsigned() || v->get<uint64_t>() > std::numeric_limits<uint32_t>::max())
                throw BadValue("\"seed\" must be a whole number from 0 to 4294967295");
            c.seed = v->get<uint32_t>();
        }
        ReadText(root, "", "adKeysFile", c.adKeysFile);
        if (auto* a = Section(root, "", "analytics")) ReadAnalytics(*a, c.analytics);
        if (auto* a = Section(root, "", "attribution")) ReadAttribution(*a, c.attribution);
        if (auto* a = Section(root, "", "crashReports")) RejectUnknown(*a, "crashReports.", {});
        // The audio-ad networks read their own section.
        if (auto* a = Section(root, "", "audioAds"))
            if (std::string e = AudioAdSettings::Read(a->dump(), c.audioAds); !e.empty()) throw BadValue(e);
        // So does the in-app review store.
        if (auto* a = Section(root, "", "storeReview"))
            if (std::string e = ReviewSettings::Read(a->dump(), c.storeReview); !e.empty()) throw BadValue(e);
        for (auto& [key, value] : root.items()) {
            if (key == "seed" || key == "adKeysFile" || key == "analytics" || key == "attribution" ||
                key == "crashReports" || key == "audioAds" || key == "storeReview")
                continue;
            c._otherSections[key] = value.dump();
        }
    } catch (const BadValue& e) {
        return fail(e.what());
    }
    return c;
}

std::string SdkConfig::SectionText(std::string_view name) const {
    auto it = _otherSections.find(name);
    return it == _otherSections.end() ? std::string() : it->second;
}

}  // namespace sdk
