// eng::PreferencesStore: small values by key (texts, plus ints and floats), kept in memory and
// written to one JSON file (`prefs.json` in the data folder) by Flush. Flush replaces the file
// atomically, so a crash leaves either the old or the new file. A corrupt file is reported in the
// log with its path and what is wrong, kept beside as "<file>.bad", and the store starts empty.
// Typed like the engines it stands in for: a key holds one kind, and reading it as another kind
// gives the default.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/platform/FileStatus.h"
#include "engine/platform/Files.h"

namespace eng {

class PreferencesStore {
public:
    static constexpr const char* kFileName = "prefs.json";

    // Does not touch the disk; call Load to read `filePath`.
    explicit PreferencesStore(std::string filePath);

    // Replaces the contents with the file's. A missing file is an empty store. Leftover temporary
    // files of an interrupted flush are ignored and removed.
    void Load();
    const std::string& path() const { return _path; }

    bool HasKey(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    std::vector<std::string> Keys() const;  // sorted

    // Writes the file when something changed since the last load or flush, creating its folder.
    // A failure is logged with the path and returned; the values stay in memory (and the store
    // stays changed) so the next flush tries again.
    FileStatus Flush();
    bool changed() const { return _changed; }

    // Tests interrupt flushes through this.
    void SetWriteFaultForTesting(AtomicWriteFault fault) { _fault = std::move(fault); }

private:
    using Value = std::variant<std::string, int, float>;
    void Set(std::string_view key, Value value);
    void Parse(const std::string& text);
    void SetAside(const std::string& why);

    std::string _path;
    std::map<std::string, Value, std::less<>> _values;
    bool _changed = false;
    AtomicWriteFault _fault;
};

}  // namespace eng
