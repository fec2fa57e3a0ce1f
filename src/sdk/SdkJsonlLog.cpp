#include "sdk/SdkJsonlLog.h"

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace sdk {

SdkJsonlLog::~SdkJsonlLog() {
    if (_file) std::fclose(_file);
}

void SdkJsonlLog::WriteLine(std::string_view jsonObject) {
    if (_path.empty() || _failed) return;
    if (!_file) {
        auto folder = eng::Files::ParentOf(_path);
        if (!folder.empty()) {
            if (auto st = eng::Files::CreateDirectories(folder); !st) {
                _failed = true;
                eng::Log::Error("[SdkJsonlLog] cannot write reports to " + _path + ": " + st.error);
                return;
            }
        }
        _file = std::fopen(_path.c_str(), "a");
        if (!_file) {
            _failed = true;
            eng::Log::Error("[SdkJsonlLog] cannot open " + _path + " for appending: " + std::strerror(errno));
            return;
        }
    }
    std::fwrite(jsonObject.data(), 1, jsonObject.size(), _file);
    std::fputc('\n', _file);
    if (std::fflush(_file) != 0) {
        _failed = true;
        eng::Log::Error("[SdkJsonlLog] cannot write to " + _path + ": " + std::strerror(errno));
        return;
    }
    ++_lines;
}

}  // namespace sdk
