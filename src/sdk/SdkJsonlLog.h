// sdk::SdkJsonlLog: one JSON-lines report file of a stand-in ("analytics.jsonl", ...) in the
// persistent data folder. Each call appends one line, flushed at once so a crash loses nothing
// already reported. The folder and file are created on the first line; a file that cannot be
// written is logged once with its path and the stand-in goes on without it. A line that would take
// the file past `maxBytes` first moves the file to "<path>.1" (replacing the older one), so a
// report file and its one old generation each stay under the cap and hold whole lines only.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace sdk {

class SdkJsonlLog {
public:
    // An empty path writes nothing (tests that do not look at the files).
    static constexpr uint64_t kDefaultMaxBytes = 8u << 20;
    explicit SdkJsonlLog(std::string path, uint64_t maxBytes = kDefaultMaxBytes)
        : _path(std::move(path)), _maxBytes(maxBytes) {}
    ~SdkJsonlLog();
    SdkJsonlLog(const SdkJsonlLog&) = delete;
    SdkJsonlLog& operator=(const SdkJsonlLog&) = delete;

    // `jsonObject` is one complete JSON object without a line break.
    void WriteLine(std::string_view jsonObject);
    const std::string& path() const { return _path; }
    int linesWritten() const { return _lines; }

private:
    bool Open();
    void Rotate();

    std::string _path;
    uint64_t _maxBytes;
    uint64_t _size = 0;  // bytes in the file now
    std::FILE* _file = nullptr;
    bool _failed = false;
    int _lines = 0;
};

}  // namespace sdk
