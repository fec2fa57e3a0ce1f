/*
 * Reads, writes and sets aside whole files, turning each relative path into a full one through
 * SaveDataPathUtil first. Save reports failure by throwing, Load by an empty optional, and Delete
 * and RemoveTemporaries not at all, so a caller that must know has to check for itself.
 */
#include "frame/SaveDataUtil.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "frame/SaveDataPathUtil.h"

namespace fs = std::filesystem;

std::string SaveDataUtil::dataPath() { return SaveDataPathUtil::GetFolderPath(); }

// A folder of that name gives false, and so does a file system error, since the error code
// overload does not throw.
bool SaveDataUtil::Exists(std::string_view path) {
    std::error_code ec;
    return fs::is_regular_file(SaveDataPathUtil::MakeFullPath(path), ec);
}

void SaveDataUtil::Save(std::string_view path, std::string_view text) {
    std::string full = SaveDataPathUtil::MakeFullPath(path);
    eng::FileStatus status = eng::Files::CreateDirectories(eng::Files::ParentOf(full));
    std::string bytes(text);
    bytes += '\n';
    // Skipped when the folders could not be created, so the exception below carries the first
    // error.
    if (status) status = eng::Files::WriteAtomic(full, bytes, WriteFault());
    if (!status) throw std::runtime_error(status.error);
}

void SaveDataUtil::RemoveTemporaries(std::string_view path) {
    std::string full = SaveDataPathUtil::MakeFullPath(path);
    // Matching by prefix finds leftovers whatever follows it in their names; the target file
    // itself is not deleted by name.
    const std::string prefix = eng::Files::AtomicTempPrefix(full);
    for (const auto& file : eng::Files::ListFiles(eng::Files::ParentOf(full)))
        if (file.starts_with(prefix)) (void)eng::Files::Delete(file);
    (void)eng::Files::Delete(full + ".tmp");  // the fixed name earlier builds wrote through
}

// One fault object serves every Save in the process, so a test that sets it has to clear it again.
eng::AtomicWriteFault& SaveDataUtil::WriteFault() {
    static eng::AtomicWriteFault fault;
    return fault;
}

std::optional<std::string> SaveDataUtil::Load(std::string_view path) {
    std::string full = SaveDataPathUtil::MakeFullPath(path);
    // Binary mode keeps the bytes as written, including the line feed Save added.
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        eng::Log::Error("次のファイルが存在しません: " + full);
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void SaveDataUtil::Delete(std::string_view path) {
    std::error_code ec;
    fs::remove(SaveDataPathUtil::MakeFullPath(path), ec);
}

// For a record `a.json` the result ends in `a.json.bad`. If the rename fails, the result is empty
// and the file stays where it was.
std::string SaveDataUtil::KeepAside(std::string_view path) {
    std::string full = SaveDataPathUtil::MakeFullPath(path);
    std::string bad = full + ".bad";
    std::error_code ec;
    if (!fs::exists(full, ec)) return {};
    fs::rename(full, bad, ec);
    return ec ? std::string() : bad;
}

void SaveDataUtil::LogParseError(std::string_view path, const std::string& error) {
    eng::Log::Error("[SaveDataUtil.Load] " + SaveDataPathUtil::MakeFullPath(path) + ": " + error);
}
