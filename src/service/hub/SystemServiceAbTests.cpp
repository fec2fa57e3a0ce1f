// The hub's A/B groups: drawn once per install, kept in the record, looked up by the game.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "service/FirebaseWrapper.h"
#include "service/hub/SystemService.h"

namespace Zelto::HyperCasual {

namespace {

// Shrinks the view from both ends without copying, so the result is valid only as long as the
// caller's text. The cast to unsigned char is needed because std::isspace is undefined for
// negative char values.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Whole-text parse of a decimal number with an optional sign, as the en-US culture reads it.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    text = Trim(text);
    // std::from_chars does not accept a leading plus, so one is removed here; a second one is
    // refused below.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return false;
    T value{};
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    // Requiring the parse to reach the end rejects trailing text: "12px" fails, and so does "1.5"
    // when T is int. Out-of-range numbers fail through `ec`.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return false;
    out = value;
    return true;
}

}  // namespace

void SystemService::InitializeAbTests(const std::vector<AbTestEntry>* entries) {
    if (!saveData) return;
    if (entries)
        for (const AbTestEntry& e : *entries) InitializeAbTest(&e);
    // Set even when `entries` is null or empty; the single Save then writes the flag and all the
    // drawn groups together.
    saveData->testGroupAssigned = true;
    Save();
}

// Draws one value for the entry and appends it as "prefix_value". Entries must come in ascending
// index order, since the append lands at `index` only while the list is no longer than that.
void SystemService::InitializeAbTest(const AbTestEntry* entry) {
    if (!entry || !saveData) return;
    if (entry->values.empty()) {
        eng::Log::Error("SystemService.InitializeAbTest(): Entry has no value. index=" + std::to_string(entry->index) +
                        " prefix=" + entry->prefix);
        return;
    }
    std::vector<std::string>& list = saveData->testGroupValues;
    while (static_cast<int>(list.size()) < entry->index) list.emplace_back();
    int count = static_cast<int>(entry->values.size());
    // Without an engine there is no random source, so the first value is taken.
    int k = hasEngine() ? engine().random.Range(0, count) : 0;
    list.push_back(entry->prefix + "_" + entry->values[static_cast<size_t>(k)]);
}

std::optional<std::string> SystemService::GetTestGroupRawValue(int index) const {
    if (!saveData || index < 0 || index >= static_cast<int>(saveData->testGroupValues.size())) return std::nullopt;
    return saveData->testGroupValues[static_cast<size_t>(index)];
}

std::string SystemService::GetTestGroupStringValue(int index, const std::string& prefix,
                                                   const std::string& defaultValue) const {
    std::optional<std::string> raw = GetTestGroupRawValue(index);
    if (!raw) return defaultValue;
    // The stored prefix must match, so a slot holding another test's group, or a blank one, gives
    // the default. With prefix "speed", "speed_fast" yields "fast".
    std::string head = prefix + "_";
    if (raw->compare(0, head.size(), head) != 0) return defaultValue;
    return raw->substr(head.size());
}

std::string SystemService::GetTestGroupStringValue(const AbTestEntry* entry, const std::string& defaultValue) const {
    return entry ? GetTestGroupStringValue(entry->index, entry->prefix, defaultValue) : defaultValue;
}

bool SystemService::GetTestGroupBoolValue(int index, const std::string& prefix, bool defaultValue) const {
    // The empty fallback matches neither word, so a missing group ends at `defaultValue`. Case is
    // ignored, but surrounding spaces are not trimmed.
    std::string value = GetTestGroupStringValue(index, prefix, std::string());
    std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return std::tolower(c); });
    if (value == "on") return true;
    if (value == "off") return false;
    return defaultValue;
}

bool SystemService::GetTestGroupBoolValue(const AbTestEntry* entry, bool defaultValue) const {
    return entry ? GetTestGroupBoolValue(entry->index, entry->prefix, defaultValue) : defaultValue;
}

int SystemService::GetTestGroupIntValue(int index, const std::string& prefix, int defaultValue) const {
    int value = defaultValue;
    // A missing group arrives as an empty string, which ParseNumber refuses, so it takes the same
    // path to the default as unreadable text.
    return ParseNumber(GetTestGroupStringValue(index, prefix, std::string()), value) ? value : defaultValue;
}

int SystemService::GetTestGroupIntValue(const AbTestEntry* entry, int defaultValue) const {
    return entry ? GetTestGroupIntValue(entry->index, entry->prefix, defaultValue) : defaultValue;
}

float SystemService::GetTestGroupFloatValue(int index, const std::string& prefix, float defaultValue) const {
    float value = defaultValue;
    return ParseNumber(GetTestGroupStringValue(index, prefix, std::string()), value) ? value : defaultValue;
}

float SystemService::GetTestGroupFloatValue(const AbTestEntry* entry, float defaultValue) const {
    return entry ? GetTestGroupFloatValue(entry->index, entry->prefix, defaultValue) : defaultValue;
}

void SystemService::InitializeFirebase(bool isInChina) {
    if (!firebase) return;
    firebase->Initialize(isInChina);
    std::vector<std::pair<std::string, std::string>> properties;
    // The property number is the slot index, so blank slots are sent too and the numbering stays
    // aligned with the tests' indices.
    if (saveData)
        for (size_t i = 0; i < saveData->testGroupValues.size(); ++i)
            properties.emplace_back("test_group_" + std::to_string(i), saveData->testGroupValues[i]);
    firebase->SetUserProperty(std::move(properties));
}

}  // namespace Zelto::HyperCasual
