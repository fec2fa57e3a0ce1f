// sdk::SdkJsonlLog: one JSON-lines report file of a stand-in ("analytics.jsonl", ...) in the
// persistent data folder. Each call appends one line, flushed at once so a crash loses nothing
// already reported. The folder and file are created on the first line; a file that cannot be
// written is logged once with its path and the stand-in goes on without it.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace sdk {

class SdkJsonlLog {
public:
    // An empty path writes nothing (tests that do not look at the files).
    explicit SdkJsonlLog(std::string path) : _path(std::move(path)) {}
    ~SdkJsonlLog();
    SdkJsonlLog(const SdkJsonlLog&) = delete;
    SdkJsonlLog& operator=(const SdkJsonlLog&) = delete;

    // `jsonObject` is one complete JSON object without a line break.
    void WriteLine(std::string_view jsonObject);
    const std::string& path() const { return _path; }
    int linesWritten() const { return _lines; }

private:
    std::string _path;
    std::FILE* _file = nullptr;
    bool _failed = false;
    int _lines = 0;
};

}  // namespace sdk
