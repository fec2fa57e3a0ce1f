// sdk::SdkJsonlLog: one JSON-lines report file of a stand-in ("analytics.jsonl", ...) in the
// persistent data folder. Each call appends one line, written at once so a crash loses nothing
// already reported. The folder and file are created on the first line; a file that cannot be
// written (a link or a pipe at its path included) is logged once with its path and the stand-in
// goes on without it. The file rotates at `maxBytes` keeping one old generation "<path>.1" (see
// eng::RotatingFile), so each stays under the cap and holds whole lines only.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/RotatingFile.h"

namespace sdk {

class SdkJsonlLog {
public:
    // An empty path writes nothing (tests that do not look at the files).
    static constexpr uint64_t kDefaultMaxBytes = 8u << 20;
    explicit SdkJsonlLog(std::string path, uint64_t maxBytes = kDefaultMaxBytes);
    SdkJsonlLog(const SdkJsonlLog&) = delete;
    SdkJsonlLog& operator=(const SdkJsonlLog&) = delete;

    // `jsonObject` is one complete JSON object without a line break.
    void WriteLine(std::string_view jsonObject);
    const std::string& path() const { return _path; }
    int linesWritten() const { return _lines; }

private:
    bool Open();

    std::string _path;
    uint64_t _maxBytes;
    eng::RotatingFile _file;
    bool _failed = false;
    int _lines = 0;
};

}  // namespace sdk
