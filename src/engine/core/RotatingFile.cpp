#include "engine/core/RotatingFile.h"

#include "engine/core/WriteAll.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

Status RotatingFile::Open(const std::string& path, uint64_t maxBytes) {
    Close();
    _path = path;
    _maxBytes = maxBytes;
    return OpenFd();
}

void RotatingFile::Close() {
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
    _size = 0;
}

// O_NOFOLLOW refuses a link at the path, and O_NONBLOCK makes opening a FIFO with no reader fail
// (ENXIO) instead of waiting for one; a FIFO with a reader is caught by the S_ISREG check.
Status RotatingFile::OpenFd() {
    _writeFailReported = false;
    int fd = ::open(_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        const int err = errno;
        if (err == ELOOP) return Status::Fail(_path + " is a symbolic link; it is not followed");
        if (err == ENXIO) return Status::Fail(_path + " is not a regular file");
        return Status::Fail("cannot open " + _path + " for appending: " + std::strerror(err));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Status::Fail(_path + " is not a regular file");
    }
    (void)::fcntl(fd, F_SETFL, O_APPEND);  // blocking writes from here on
    _fd = fd;
    _size = static_cast<uint64_t>(st.st_size);
    return Status::Ok();
}

// rename replaces the old generation in one step, so a crash leaves either name whole. If it
// fails, the lines are kept rather than truncated and the file is no longer rotated. Problems are
// reported once the file is open again, so a reporter that writes here finds it usable.
void RotatingFile::Rotate() {
    ::close(_fd);
    _fd = -1;
    if (::rename(_path.c_str(), (_path + ".1").c_str()) != 0) {
        const int err = errno;
        _maxBytes = UINT64_MAX;
        Status reopened = OpenFd();
        Report("cannot move " + _path + " aside: " + std::strerror(err) + "; it is no longer rotated");
        if (!reopened) Report(reopened.error);
        return;
    }
    if (Status reopened = OpenFd(); !reopened) Report(reopened.error);
}

Status RotatingFile::Append(std::string_view bytes) {
    if (_fd >= 0 && _size > 0 && _size + bytes.size() > _maxBytes) Rotate();
    if (_fd < 0) return Status::Fail("cannot write to " + _path + ": it is not open");
    uint64_t written = 0;
    const int err = WriteAll(_fd, bytes.data(), bytes.size(), &written);
    _size += written;
    if (err == 0) return Status::Ok();
    std::string problem = "cannot write to " + _path + ": " + std::strerror(err);
    // Flag first: the reporter may log into this very file and fail the same way.
    if (!_writeFailReported) {
        _writeFailReported = true;
        Report(problem);
    }
    return Status::Fail(std::move(problem));
}

}  // namespace eng
