/*
 * Reads the settings file into one text per key. Load fetches the file and hands it to FromJson,
 * which matches each name against kKeys, has CheckForm test the value and stores it in the slot of
 * the same index, where the getters look it up. A bad entry costs only its own key and becomes a
 * problem text; an unreadable file or a text that is not an object fails as a whole.
 */
#include "ads/keys/AdKeysXXX.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace {

// The shapes a value can have; CheckForm holds the rule for each.
enum class Form { SdkKey, UnitId, AppToken, EventToken, Uuid, Placement };

// One row of kKeys: the name in the file and the form of its value. The row number is also the Key
// value and the slot in _values, so the rows must follow the enum's order: with two rows swapped,
// a value would be stored where another getter reads it. A row left out would leave a null name at
// the end.
struct KeyInfo {
    const char* name;
    Form form;
};

// In slot order, with the form this game's values take.
constexpr KeyInfo kKeys[AdKeysXXX::kKeyCount] = {
    {"MaxSdkKey", Form::SdkKey},
    {"MaxInterstitialAdUnitId", Form::UnitId},
    {"MaxRewardedAdUnitId", Form::UnitId},
    {"MaxBannerAdUnitId", Form::UnitId},
    {"AdjustAppToken", Form::AppToken},
    {"AdjustEngagementEventToken", Form::EventToken},
    {"AdjustGenericEventToken", Form::EventToken},
    {"AdjustLevelEndEventToken", Form::EventToken},
    {"AdjustLevelLoopEventToken", Form::EventToken},
    {"AdjustLevelStartEventToken", Form::EventToken},
    {"AdjustSessionStartEventToken", Form::EventToken},
    {"AmazonAppId", Form::Uuid},
    {"AmazonVideoInterSlotId", Form::Uuid},
    {"AmazonBannerSlotId", Form::Uuid},
    {"AmazonRewardedSlotId", Form::Uuid},
    {"OdeeoAppKey", Form::Uuid},
    {"OdeeoIconPlacementId", Form::Placement},
    {"OdeeoIconTestId", Form::Placement},
    {"OdeeoBannerPlacementId", Form::Placement},
    {"OdeeoRewardedIconPlacementId", Form::Placement},
};

bool IsLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }
bool IsLowerAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsKeyChar(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
}

// True when the text has exactly the given length and each character passes the test.
template <class P>
bool All(const std::string& v, size_t length, P ok) {
    if (v.size() != length) return false;
    for (char c : v)
        if (!ok(c)) return false;
    return true;
}

bool IsUuid(const std::string& v) {
    if (v.size() != 36) return false;
    for (size_t i = 0; i < v.size(); ++i) {
        // The dashes follow groups of 8, 4, 4 and 4 digits: 8, then 8+1+4 = 13, 18 and 23. With
        // the last 12 digits that makes 32 digits and 4 dashes, 36 characters.
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? v[i] != '-' : !IsLowerHex(v[i])) return false;
    }
    return true;
}

}  // namespace

const char* AdKeysXXX::KeyName(Key key) {
    auto i = static_cast<size_t>(key);
    // Count and values beyond it have no row, so they get "?" instead of a read past the table.
    return i < kKeyCount ? kKeys[i].name : "?";
}

std::string AdKeysXXX::CheckForm(Key key, const std::string& value) {
    auto i = static_cast<size_t>(key);
    if (value.empty() || i >= kKeyCount) return {};
    // Each text returned for a mismatch completes the sentence "must be empty or ..." that
    // FromJson builds. For example, a 5-character event token gives "6 lower-case letters and
    // digits".
    switch (kKeys[i].form) {
        case Form::SdkKey:
            return All(value, 86, IsKeyChar) ? "" : "86 letters, digits, '_' or '-'";
        case Form::UnitId:
            return All(value, 16, IsLowerHex) ? "" : "16 lower-case hexadecimal digits";
        case Form::AppToken:
            return All(value, 12, IsLowerAlnum) ? "" : "12 lower-case letters and digits";
        case Form::EventToken:
            return All(value, 6, IsLowerAlnum) ? "" : "6 lower-case letters and digits";
        case Form::Uuid:
            return IsUuid(value) ? "" : "a UUID of lower-case hexadecimal groups 8-4-4-4-12";
        case Form::Placement:
            return All(value, 9, IsDigit) ? "" : "9 decimal digits";
    }
    return {};
}

eng::Result<AdKeysXXX> AdKeysXXX::FromJson(std::string_view text) {
    // Depth is tested before parsing, so a deeply nested text never reaches the parser. It becomes
    // the same discarded value that parse returns for bad JSON with exceptions off, and one test
    // covers both.
    auto root = eng::JsonTooDeep(text) ? nlohmann::json(nlohmann::json::value_t::discarded)
                                       : nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object())
        return eng::Result<AdKeysXXX>::Fail("the key set must be one JSON object of texts; every key stays empty");
    AdKeysXXX keys;
    // nlohmann::json keeps an object's members sorted by name, so problems come in that order, not
    // the file's. Of a name given twice, the last value counts.
    for (auto& [name, value] : root.items()) {
        size_t i = 0;
        while (i < kKeyCount && name != kKeys[i].name) ++i;
        if (i == kKeyCount) {
            keys._problems.push_back("unknown key \"" + name + "\" (ignored)");
            continue;
        }
        // Values may be secrets: messages name the key and the form wanted, never the value.
        if (!value.is_string()) {
            keys._problems.push_back("\"" + name + "\" must be a text; it stays empty");
            continue;
        }
        auto v = value.get<std::string>();
        // The search has left i below kKeyCount, so the cast gives a real key.
        if (auto want = CheckForm(static_cast<Key>(i), v); !want.empty()) {
            keys._problems.push_back("\"" + name + "\" must be empty or " + want + "; it stays empty");
            continue;
        }
        // Reached only by a known key whose text passed CheckForm; the other slots keep their
        // empty text.
        keys._values[i] = std::move(v);
    }
    return keys;
}

eng::Result<AdKeysXXX> AdKeysXXX::Load(const std::string& file) {
    // Logs the message and also returns it, so what is logged and what the caller receives are the
    // same text.
    auto named = [&](const std::string& what) {
        std::string message = "[AdKeys] " + file + ": " + what;
        eng::Log::Error(message);
        return message;
    };
    auto text = eng::Files::ReadText(file);
    if (!text) return eng::Result<AdKeysXXX>::Fail(named("cannot read the key set: " + text.error()));
    auto keys = FromJson(*text);
    if (!keys) return eng::Result<AdKeysXXX>::Fail(named(keys.error()));
    // FromJson does not know the file, so its problems are logged and rewritten here with the
    // file's name. They do not make the load fail: the valid keys are still returned.
    for (std::string& problem : keys->_problems) problem = named(problem);
    return keys;
}
