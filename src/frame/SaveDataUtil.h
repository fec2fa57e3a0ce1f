// The file layer for the game's small saved records: text files under the persistent data folder,
// each one compact JSON object and a line feed. Records offer `std::string ToJson() const` and
// `static eng::Result<Record> FromJson(std::string_view text)`.
//
// Writes go through eng::Files::WriteAtomic (a temporary file, synced, then renamed over the old
// one), so a crash or power loss mid-write leaves either the old record or the new one.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/platform/Files.h"

class SaveDataUtil {
public:
    static std::string dataPath();
    static bool Exists(std::string_view path);
    // Writes `text` and a line feed to `path` (relative to the data folder), creating folders.
    // Throws std::runtime_error when the file cannot be written.
    static void Save(std::string_view path, std::string_view text);
    // The whole file, or nullopt after logging "次のファイルが存在しません: <full path>".
    static std::optional<std::string> Load(std::string_view path);
    static void Delete(std::string_view path);
    // Removes temporary files an interrupted Save of `path` left behind.
    static void RemoveTemporaries(std::string_view path);
    // Tests interrupt saves through this (empty: no fault).
    static eng::AtomicWriteFault& WriteFault();
    // Moves an unreadable file aside to "<path>.bad" (replacing an older one) so it is not lost when
    // a fresh record overwrites it. Returns the new full path, empty when nothing was moved.
    static std::string KeepAside(std::string_view path);

    template <class Record>
    static void SaveRecord(std::string_view path, const Record& record) {
        Save(path, record.ToJson());
    }
    // nullopt when the file does not exist (silently) or cannot be parsed (logged as an error).
    template <class Record>
    static std::optional<Record> LoadRecord(std::string_view path) {
        if (!Exists(path)) return std::nullopt;
        auto text = Load(path);
        if (!text) return std::nullopt;
        eng::Result<Record> r = Record::FromJson(*text);
        if (!r.ok()) {
            LogParseError(path, r.error());
            return std::nullopt;
        }
        return std::move(*r);
    }

private:
    static void LogParseError(std::string_view path, const std::string& error);
};
