/*
 * Turns the JSON settings text into an SdkConfig that starts from its defaults and is overwritten
 * key by key. FromJson parses the text and hands each section to its reader, which first refuses
 * unknown keys and then reads values through small typed helpers. The helpers leave their target
 * alone when a key is absent and throw BadValue when its value is wrong. That exception stays
 * inside: FromJson catches it at the end and returns a failed Result, so a caller gets either a
 * whole configuration or one message about the first problem met.
 */
#include "sdk/SdkConfig.h"

#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"
#include "engine/core/NumberText.h"
#include "engine/platform/Files.h"

namespace sdk {

namespace {
using json = nlohmann::json;

// A settings error: the message names the key, the caller adds the file.
struct BadValue : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Compares each key of `obj` by its exact text, case included, with `known`. `where` is the dotted
// prefix for the message, so a stray key "latency" under "analytics." is reported as
// "analytics.latency". An empty list refuses any key at all. A new setting must be added to the
// list as well as read, or files that use it fail to load.
void RejectUnknown(const json& obj, const std::string& where, std::initializer_list<const char*> known) {
    for (auto& [key, value] : obj.items()) {
        bool ok = false;
        for (auto* k : known) ok = ok || key == k;
        if (!ok) throw BadValue("unknown key \"" + where + key + "\"");
    }
}

// Null means the key is absent; a key present with a JSON null still gives a pointer, so the type
// checks of the callers see it. The pointer goes into `obj` and is valid only while that object
// lives unchanged.
const json* Member(const json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

// The range includes both ends, and `max` must not be negative because it is cast to unsigned
// below. A number written with a fraction, such as 3.0, is refused, since the parser stores it as
// floating point.
void ReadInt(const json& obj, const std::string& where, const char* key, int& out, int min, int max) {
    auto* v = Member(obj, key);
    if (!v) return;
    bool ok = v->is_number_integer();
    int64_t n = 0;
    if (ok && v->is_number_unsigned()) {
        // The parser keeps non-negative whole numbers as unsigned, so the upper bound is tested
        // before the value is narrowed: 18446744073709551615 would otherwise turn into -1 as an
        // int64_t.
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

// Takes only the JSON words true and false; 0, 1 or "true" in quotes is an error, not a
// conversion.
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

// Accepts whole numbers as well as fractions, so 4 and 4.0 read the same.
void ReadDouble(const json& obj, const std::string& where, const char* key, double& out, double min, double max) {
    auto* v = Member(obj, key);
    if (!v) return;
    double d = v->is_number() ? v->get<double>() : std::numeric_limits<double>::quiet_NaN();
    // Written as a negated "inside the range" test because comparisons with NaN are false: the NaN
    // that stands for a non-number fails here too, and one message covers both cases. Rewritten as
    // d < min || d > max, it would let NaN through.
    if (!(d >= min && d <= max))
        throw BadValue("\"" + where + key + "\" must be a number from " + eng::NumberText::Shortest(min) + " to " +
                       eng::NumberText::Shortest(max));
    out = d;
}

// A section read by its own reader: its failure becomes this file's.
template <class T>
T Checked(eng::Result<T> section) {
    // Rethrows the failure of a section reader that reports through a Result, so FromJson handles
    // it in the same catch as the errors raised here and adds the file name.
    if (!section) throw BadValue(section.error());
    return std::move(section.value());
}

// Null means the section is absent and the caller keeps its defaults. A section that is present
// must be an object: even null or a list is an error.
const json* Section(const json& obj, const std::string& where, const char* key) {
    auto* v = Member(obj, key);
    if (v && !v->is_object()) throw BadValue("\"" + where + key + "\" must be an object");
    return v;
}

void ReadAnalytics(const json& a, AnalyticsSettings& s) {
    const std::string w = "analytics.";
    RejectUnknown(a, w, {"dependencyStatus", "latencyFrames"});
    if (auto* v = Member(a, "dependencyStatus")) {
        // A value that is not a string takes the same path as an unknown name: both leave `status`
        // empty and give the message that lists the accepted names.
        auto status = v->is_string() ? ParseDependencyStatus(v->get<std::string>()) : std::nullopt;
        if (!status)
            throw BadValue("\"analytics.dependencyStatus\" must be one of Available, UnavailableDisabled, "
                           "UnavailableInvalid, UnavailableMissing, UnavailablePermission, "
                           "UnavailableUpdateRequired, UnavailableUpdating, UnavailableOther");
        s.dependencyStatus = *status;
    }
    ReadInt(a, w, "latencyFrames", s.latencyFrames, 0, 100000);
}

// The prefix repeats the word because this object sits under the key "attribution" inside the
// section of that name.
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
        // An explicit null clears the cost, whereas leaving the key out keeps whatever `out`
        // already held. No range is applied to a number.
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
// Shared by the three ad units. `w` carries the full prefix, such as "mediation.banner.", and `s`
// arrives with that unit's own defaults, so a banner section that sets only ecpmMedian keeps its
// fillRate of 1.0 while an interstitial would keep 0.9.
void ReadUnit(const json& u, const std::string& w, MediationUnitSettings& s) {
    RejectUnknown(u, w, {"fillRate", "loadSeconds", "displayFailureRate", "neverCloseChance", "ecpmMedian",
                         "ecpmSpread", "networkName", "closeAfterSeconds"});
    ReadDouble(u, w, "fillRate", s.fillRate, 0, 1);
    ReadDouble(u, w, "loadSeconds", s.loadSeconds, 0, 3600);
    ReadDouble(u, w, "displayFailureRate", s.displayFailureRate, 0, 1);
    ReadDouble(u, w, "neverCloseChance", s.neverCloseChance, 0, 1);
    ReadDouble(u, w, "ecpmMedian", s.ecpmMedian, 0, 10000);
    ReadDouble(u, w, "ecpmSpread", s.ecpmSpread, 0, 5);
    ReadText(u, w, "networkName", s.networkName);
    ReadDouble(u, w, "closeAfterSeconds", s.closeAfterSeconds, 0, 3600);
}

void ReadMediation(const json& m, MediationSettings& s) {
    const std::string w = "mediation.";
    RejectUnknown(m, w, {"initDelayFrames", "callbackLatencyFrames", "countryCode", "hasUserConsent",
                         "consentGeography", "bannerRefreshSeconds", "interstitial", "rewarded", "banner"});
    ReadInt(m, w, "initDelayFrames", s.initDelayFrames, 0, 10000000);
    ReadInt(m, w, "callbackLatencyFrames", s.callbackLatencyFrames, 0, 100000);
    ReadText(m, w, "countryCode", s.countryCode);
    ReadBool(m, w, "hasUserConsent", s.hasUserConsent);
    if (auto* v = Member(m, "consentGeography")) {
        // A non-string becomes an empty text, which matches none of the names below and so ends in
        // the same error.
        std::string g = v->is_string() ? v->get<std::string>() : std::string();
        if (g == "Unknown") s.consentGeography = ConsentFlowUserGeography::Unknown;
        else if (g == "Gdpr") s.consentGeography = ConsentFlowUserGeography::Gdpr;
        else if (g == "Other") s.consentGeography = ConsentFlowUserGeography::Other;
        else throw BadValue("\"mediation.consentGeography\" must be one of Unknown, Gdpr, Other");
    }
    // The lower bound is 1 here, not 0 as for the other durations, so a refresh interval of zero
    // is refused.
    ReadDouble(m, w, "bannerRefreshSeconds", s.bannerRefreshSeconds, 1, 3600);
    if (auto* u = Section(m, w, "interstitial")) ReadUnit(*u, w + "interstitial.", s.interstitial);
    if (auto* u = Section(m, w, "rewarded")) ReadUnit(*u, w + "rewarded.", s.rewarded);
    if (auto* u = Section(m, w, "banner")) ReadUnit(*u, w + "banner.", s.banner);
}

void ReadHeaderBidding(const json& h, HeaderBiddingSettings& s) {
    const std::string w = "headerBidding.";
    RejectUnknown(h, w, {"mode", "initDelayFrames", "latencyFrames"});
    if (auto* v = Member(h, "mode")) {
        // Names match exactly, so "Succeed" with a capital is an error.
        std::string m = v->is_string() ? v->get<std::string>() : std::string();
        if (m == "succeed") s.mode = HeaderBiddingSettings::Mode::Succeed;
        else if (m == "fail") s.mode = HeaderBiddingSettings::Mode::Fail;
        else if (m == "neverInitialize") s.mode = HeaderBiddingSettings::Mode::NeverInitialize;
        else throw BadValue("\"headerBidding.mode\" must be one of succeed, fail, neverInitialize");
    }
    ReadInt(h, w, "initDelayFrames", s.initDelayFrames, 0, 10000000);
    ReadInt(h, w, "latencyFrames", s.latencyFrames, 0, 100000);
}
}  // namespace

// `path` also serves as the origin, so parse and value errors name the same file that was read.
eng::Result<SdkConfig> SdkConfig::Load(const std::string& path) {
    auto text = eng::Files::ReadText(path);
    if (!text) return eng::Result<SdkConfig>::Fail("cannot read the SDK settings: " + text.error());
    return FromJson(*text, path);
}

// Checks run from the text inwards: nesting depth, syntax, the root's type, then the values. `c`
// is returned only after all of them pass, so a half-filled configuration is dropped on failure.
eng::Result<SdkConfig> SdkConfig::FromJson(std::string_view text, std::string_view origin) {
    auto fail = [&](const std::string& why) {
        return eng::Result<SdkConfig>::Fail("SDK settings " + std::string(origin) + ": " + why);
    };
    // Must come before the parse, so that text nested too deeply is refused before a tree is built
    // from it.
    if (eng::JsonTooDeep(text)) return fail(eng::JsonTooDeepMessage());
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // line tests.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) return fail("not valid JSON");
    if (!root.is_object()) return fail("the settings must be one JSON object");
    SdkConfig c;
    try {
        if (auto* v = Member(root, "seed")) {
            // A negative number is stored as signed and a fraction as floating point, so the first
            // test refuses both; the second refuses 4294967296 and above, which would lose its
            // high bits in the uint32_t.
            if (!v->is_number_unsigned() || v->get<uint64_t>() > std::numeric_limits<uint32_t>::max())
                throw BadValue("\"seed\" must be a whole number from 0 to 4294967295");
            c.seed = v->get<uint32_t>();
        }
        ReadText(root, "", "adKeysFile", c.adKeysFile);
        if (auto* a = Section(root, "", "analytics")) ReadAnalytics(*a, c.analytics);
        if (auto* a = Section(root, "", "attribution")) ReadAttribution(*a, c.attribution);
        if (auto* a = Section(root, "", "crashReports")) RejectUnknown(*a, "crashReports.", {});
        // The audio-ad networks read their own section.
        if (auto* a = Section(root, "", "audioAds")) c.audioAds = Checked(AudioAdSettings::FromJson(a->dump()));
        // So does the in-app review store.
        if (auto* a = Section(root, "", "storeReview"))
            c.storeReview = Checked(ReviewSettings::FromJson(a->dump()));
        if (auto* a = Section(root, "", "mediation")) ReadMediation(*a, c.mediation);
        if (auto* a = Section(root, "", "headerBidding")) ReadHeaderBidding(*a, c.headerBidding);
        // Runs last, so an error inside a known section is reported ahead of a misspelled
        // top-level key.
        RejectUnknown(root, "", {"seed", "adKeysFile", "analytics", "attribution", "crashReports", "audioAds",
                                 "storeReview", "mediation", "headerBidding"});
    } catch (const BadValue& e) {
        return fail(e.what());
    }
    return c;
}

}  // namespace sdk
