/*
 * Appends report lines to a file that is opened lazily by the first WriteLine. The first failure,
 * in opening or in writing, sets _failed, and later lines are then dropped without another
 * attempt.
 */
#include "sdk/SdkJsonlLog.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace sdk {

SdkJsonlLog::SdkJsonlLog(std::string path, uint64_t maxBytes)
    : _path(std::move(path)),
      _maxBytes(maxBytes),
      _file([](const std::string& problem) { eng::Log::Error("[SdkJsonlLog] " + problem); }) {}

bool SdkJsonlLog::Open() {
    // A bare file name has no parent folder, so there is nothing to create.
    auto folder = eng::Files::ParentOf(_path);
    if (!folder.empty()) {
        if (auto st = eng::Files::CreateDirectories(folder); !st) {
            _failed = true;
            eng::Log::Error("[SdkJsonlLog] cannot write reports to " + _path + ": " + st.error);
            return false;
        }
    }
    if (eng::Status st = _file.Open(_path, _maxBytes); !st) {
        _failed = true;
        eng::Log::Error("[SdkJsonlLog] " + st.error);
        return false;
    }
    return true;
}

void SdkJsonlLog::WriteLine(std::string_view jsonObject) {
    if (_path.empty() || _failed) return;
    if (!_file.isOpen() && !Open()) return;
    std::string line(jsonObject);
    // The line break joins the text before the write, so one Append carries the whole line.
    line += '\n';
    // A failed write was reported by the file; the stand-in goes on without it.
    if (!_file.Append(line)) {
        _failed = true;
        return;
    }
    ++_lines;
}

}  // namespace sdk
