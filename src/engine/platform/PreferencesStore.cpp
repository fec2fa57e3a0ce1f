/*
 * Keeps typed key-value preferences in memory and stores them as one JSON object. Load replaces
 * the memory with the file's content, setters and deletes touch only the memory and raise a
 * changed flag, and Flush writes the whole set back when that flag is up. Content that cannot be
 * used is kept under a second name and logged, so a bad file never stops the store from working.
 */
#include "engine/platform/PreferencesStore.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

// Appended to the full file name, so "prefs.json" becomes "prefs.json.bad". A later bad file
// replaces an earlier one.
constexpr const char* kBadSuffix = ".bad";

// The shortest decimal that reads back as the same float, so 0.1f is stored as 0.1 and not as the
// 17-digit text of its double.
double ShortestDouble(float v) {
    char buf[64];
    // to_chars writes no terminator, but strtod needs one. The shortest text of a float is far
    // below 64 characters, so there is room for it.
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    *res.ptr = '\0';
    return std::strtod(buf, nullptr);
}

}  // namespace

PreferencesStore::PreferencesStore(std::string filePath) : _path(std::move(filePath)) {}

void PreferencesStore::Load() {
    _values.clear();
    _changed = false;

    // An interrupted WriteAtomic can leave files with this prefix. They are removed before
    // reading, so they do not pile up from run to run.
    const std::string prefix = Files::AtomicTempPrefix(_path);
    for (const auto& file : Files::ListFiles(Files::ParentOf(_path)))
        if (file.starts_with(prefix)) (void)Files::Delete(file);

    // No file is the normal first start: the store is empty, nothing is logged, and the flag stays
    // down so Flush creates nothing until a value is set.
    if (!Files::Exists(_path)) return;
    auto text = Files::ReadText(_path);
    if (!text) {
        // Unreadable is not corrupt: the content may be fine, so it is not moved aside.
        Log::Error("[PreferencesStore.Load] " + text.error() + "; starting with no preferences");
        return;
    }
    Parse(*text);
}

void PreferencesStore::Parse(const std::string& text) {
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        SetAside("the file is empty");
        return;
    }
    // Checked on the raw text, before the parser builds a document from it.
    if (JsonTooDeep(text)) {
        SetAside("it holds " + JsonTooDeepMessage());
        return;
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        SetAside(std::string("it is not valid JSON: ") + e.what());
        return;
    }
    // Valid JSON is not enough: [1, 2] parses, but has no keys to load and is set aside as an
    // "array".
    if (!doc.is_object()) {
        SetAside(std::string("it holds a JSON ") + doc.type_name() + ", not an object");
        return;
    }
    std::string skipped;
    for (auto& [key, value] : doc.items()) {
        if (value.is_string()) {
            _values[key] = value.get<std::string>();
        } else if (value.is_number_integer()) {
            // The parser holds non-negative integers as unsigned and negative ones as signed, so
            // each is compared in its own type. 3000000000 is above 2147483647 and is skipped; -5
            // passes the signed check.
            bool fits = value.is_number_unsigned()
                            ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                            : value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                  value.get<int64_t>() <= std::numeric_limits<int>::max();
            if (fits) _values[key] = static_cast<int>(value.get<int64_t>());
            else skipped += (skipped.empty() ? "\"" : ", \"") + key + "\" (an integer out of range)";
        } else if (value.is_number_float() && std::isfinite(static_cast<float>(value.get<double>()))) {
            // Reached only if the number is still finite as a float. 1e39 fits a double but not a
            // float, so it ends in the skipped list, as do booleans, nulls, arrays and nested
            // objects.
            _values[key] = static_cast<float>(value.get<double>());
        } else {
            skipped += skipped.empty() ? "" : ", ";
            skipped += "\"" + key + "\" (" + value.type_name() + ")";
        }
    }
    if (!skipped.empty()) {
        // The good keys are kept; the whole file is copied aside so the skipped values survive the
        // next flush.
        const std::string bad = _path + kBadSuffix;
        // A copy, not a rename as in SetAside, because the original still holds the good keys and
        // must stay loadable.
        FileStatus copied = Files::WriteAtomic(bad, text);
        Log::Error("[PreferencesStore.Load] " + _path + ": skipped values the store cannot hold: " +
                   skipped + (copied ? "; the file is kept as " + bad : "; " + copied.error));
    }
}

void PreferencesStore::SetAside(const std::string& why) {
    const std::string bad = _path + kBadSuffix;
    // After a successful move nothing is left at the normal path until the next Flush. Callers
    // return straight after this, before any value was loaded, so the store is empty.
    FileStatus moved = Files::Rename(_path, bad);
    Log::Error("[PreferencesStore.Load] " + _path + " is corrupt: " + why + "; starting with no preferences" +
               (moved ? "; the file is kept as " + bad : "; " + moved.error));
}

bool PreferencesStore::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = _values.find(key);
    if (it != _values.end())
        if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return std::string(defaultValue);
}

// The stored type must match exactly: a key holding the float 2.0 gives the default here, with no
// conversion. The other getters follow the same rule.
int PreferencesStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = _values.find(key);
    if (it != _values.end())
        if (auto* v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;
}

float PreferencesStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = _values.find(key);
    if (it != _values.end())
        if (auto* v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}

void PreferencesStore::Set(std::string_view key, Value value) {
    auto it = _values.find(key);
    if (it != _values.end()) {
        // Setting an equal value does not raise the flag, which spares a disk write. Equality
        // includes the type, so int 1 over float 1.0 counts as a change.
        if (it->second == value) return;
        it->second = std::move(value);
    } else {
        _values.emplace(std::string(key), std::move(value));
    }
    _changed = true;
}

void PreferencesStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
void PreferencesStore::SetInt(std::string_view key, int value) { Set(key, value); }

void PreferencesStore::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        // JSON has no infinities or NaN; storing one would corrupt the file.
        Log::Error("[PreferencesStore.SetFloat] \"" + std::string(key) + "\": a value that is not finite is not stored");
        return;
    }
    Set(key, value);
}

void PreferencesStore::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    if (it == _values.end()) return;
    _values.erase(it);
    _changed = true;
}

void PreferencesStore::DeleteAll() {
    // An empty store can still have a file, for instance one that was unreadable or held only
    // skipped values. The flag is then raised so that Flush overwrites it with an empty object.
    if (_values.empty() && !Files::Exists(_path)) return;
    _values.clear();
    _changed = true;
}

// Returns copies, so a caller may delete keys while walking the list.
std::vector<std::string> PreferencesStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_values.size());
    for (const auto& [k, v] : _values) keys.push_back(k);
    return keys;
}

FileStatus PreferencesStore::Flush() {
    if (!_changed) return FileStatus::Ok();
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : _values) {
        // The JSON number form carries the type: int 2 is written as 2 and float 2 as 2.0, so
        // Parse restores each as it was.
        if (auto* s = std::get_if<std::string>(&value)) doc[key] = *s;
        else if (auto* i = std::get_if<int>(&value)) doc[key] = *i;
        else doc[key] = ShortestDouble(std::get<float>(value));
    }
    // Texts that are not UTF-8 are written with replacement characters rather than failing the
    // whole flush.
    std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    // The folder is created only now, when there is something to write.
    FileStatus status = Files::CreateDirectories(Files::ParentOf(_path));
    if (status) status = Files::WriteAtomic(_path, text, _fault);
    if (!status) {
        Log::Error("[PreferencesStore.Flush] " + status.error);
        return status;
    }
    // Lowered only after the write succeeded. The failure return above leaves it raised, so a
    // later Flush tries again.
    _changed = false;
    return status;
}

}  // namespace eng
