// eng::RotatingFile: an append-only report file (the --log file, the stand-ins' JSON-lines reports)
// bounded on disk. A write that would take the file past its cap first moves it to "<path>.1"
// (replacing the older one), so the file and its one old generation each stay under the cap and
// hold whole writes only.
//
// It never writes through a symbolic link planted at the path and never blocks on a FIFO: both,
// and anything else that is not a regular file, are refused when the file is opened (and again
// when it is reopened after a rotation). Problems met while writing (a failed rotation, a full
// disk) go to the reporter given at construction; a failed write is reported once per opened
// file, so a reporter that logs into this very file cannot recurse.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace eng {

class RotatingFile {
public:
    using Reporter = std::function<void(const std::string& problem)>;

    explicit RotatingFile(Reporter reporter = {}) : _report(std::move(reporter)) {}
    ~RotatingFile() { Close(); }
    RotatingFile(const RotatingFile&) = delete;
    RotatingFile& operator=(const RotatingFile&) = delete;

    // Opens `path` for appending (created when missing), counting what it already holds.
    Status Open(const std::string& path, uint64_t maxBytes);
    void Close();
    bool isOpen() const { return _fd >= 0; }

    // Appends `bytes`, rotating first when they would not fit. Fails when nothing could be written.
    Status Append(std::string_view bytes);

    const std::string& path() const { return _path; }
    uint64_t size() const { return _size; }

private:
    Status OpenFd();
    void Rotate();
    void Report(const std::string& problem) {
        if (_report) _report(problem);
    }

    Reporter _report;
    std::string _path;
    uint64_t _maxBytes = 0;
    uint64_t _size = 0;  // bytes in the file now
    int _fd = -1;
    bool _writeFailReported = false;
};

}  // namespace eng
