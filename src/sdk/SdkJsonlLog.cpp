/*
 * Appends lines to a file that stays closed until the first WriteLine, which opens it, checks the
 * line against the cap, rotates if needed, then writes and flushes. _size follows the file's
 * length, so the cap is checked without asking the file system. Once _failed is set, later calls
 * return at once.
 */
#include "sdk/SdkJsonlLog.h"

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace sdk {

SdkJsonlLog::~SdkJsonlLog() {
    if (_file) std::fclose(_file);
}

bool SdkJsonlLog::Open() {
    auto folder = eng::Files::ParentOf(_path);
    if (!folder.empty()) {
        if (auto st = eng::Files::CreateDirectories(folder); !st) {
            _failed = true;
            eng::Log::Error("[SdkJsonlLog] cannot write reports to " + _path + ": " + st.error);
            return false;
        }
    }
    _file = std::fopen(_path.c_str(), "a");
    if (!_file) {
        _failed = true;
        eng::Log::Error("[SdkJsonlLog] cannot open " + _path + " for appending: " + std::strerror(errno));
        return false;
    }
    std::fseek(_file, 0, SEEK_END);
    long at = std::ftell(_file);
    // Lines left by an earlier run count towards the cap, as the file is appended to.
    _size = at > 0 ? static_cast<uint64_t>(at) : 0;
    return true;
}

void SdkJsonlLog::Rotate() {
    std::fclose(_file);
    _file = nullptr;
    // rename replaces the old generation in one step: a crash leaves either name whole.
    if (std::rename(_path.c_str(), (_path + ".1").c_str()) != 0) {
        // Keep what is there rather than truncate it; the file then grows past its cap.
        eng::Log::Error("[SdkJsonlLog] cannot move " + _path + " aside: " + std::strerror(errno) +
                        "; it is no longer rotated");
        // No size exceeds this limit, so WriteLine stops calling Rotate and the failed move is not
        // tried again.
        _maxBytes = UINT64_MAX;
        Open();
        return;
    }
    _file = std::fopen(_path.c_str(), "w");
    _size = 0;
    if (!_file) {
        _failed = true;
        eng::Log::Error("[SdkJsonlLog] cannot open " + _path + " for appending: " + std::strerror(errno));
    }
}

void SdkJsonlLog::WriteLine(std::string_view jsonObject) {
    if (_path.empty() || _failed) return;
    if (!_file && !Open()) return;
    const uint64_t bytes = jsonObject.size() + 1;
    // With a cap of 100 and 95 bytes written, 4 characters plus the line break still fit, while 5
    // rotate first. An empty file takes a line of any length, since rotating it would gain no
    // room.
    if (_size > 0 && _size + bytes > _maxBytes) {
        Rotate();
        if (!_file) return;
    }
    std::fwrite(jsonObject.data(), 1, jsonObject.size(), _file);
    std::fputc('\n', _file);
    if (std::fflush(_file) != 0) {
        _failed = true;
        eng::Log::Error("[SdkJsonlLog] cannot write to " + _path + ": " + std::strerror(errno));
        return;
    }
    _size += bytes;
    ++_lines;
}

}  // namespace sdk
