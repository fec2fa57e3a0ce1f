/*
 * Wraps POSIX file calls and std::filesystem so that failures come back as statuses carrying a
 * message with the path. Plain writes and appends share WriteWithFlags, and text calls pass
 * through the byte versions. WriteAtomic instead fills a temporary file beside the target and
 * renames it into place, asking an optional fault hook before each step. Nothing is kept between
 * calls: descriptors belong to a local Fd object, which closes them on early returns.
 */
#include "engine/platform/Files.h"
#include "engine/core/WriteAll.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace eng {

namespace fs = std::filesystem;

namespace {

std::string Why(int err) { return std::strerror(err); }

// Takes the error number as an argument, so errno is read at the call, before the string building
// here can change it. The result reads like "cannot write /a/b: No space left on device".
FileStatus Failed(std::string_view what, const std::string& path, int err) {
    std::string msg(what);
    msg += ' ';
    msg += path;
    msg += ": ";
    msg += Why(err);
    return FileStatus::Fail(std::move(msg));
}

// Closes on every path out of a function.
class Fd {
public:
    // Takes ownership of the descriptor. A negative value from a failed open is accepted: valid()
    // is then false and Close() does nothing.
    explicit Fd(int fd) : _fd(fd) {}
    ~Fd() { Close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return _fd; }
    bool valid() const { return _fd >= 0; }
    // Returns the errno of a failed close (it can report a lost write), or 0.
    int Close() {
        if (_fd < 0) return 0;
        int r = ::close(_fd);
        // Cleared even when close failed, so the destructor cannot close the same number again
        // after it may have been given to another file.
        _fd = -1;
        return r == 0 ? 0 : errno;
    }
    void Release() { _fd = -1; }

private:
    int _fd;
};

// The caller's flag decides what happens to existing content: O_TRUNC drops it at open, O_APPEND
// puts each write at the end. A failure part way leaves what was already written, and with O_TRUNC
// the old content is gone by then; WriteAtomic avoids that.
FileStatus WriteWithFlags(const std::string& path, std::span<const uint8_t> bytes, int flags) {
    Fd fd(::open(path.c_str(), flags | O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
    if (!fd.valid()) return Failed("cannot open for writing", path, errno);
    if (int err = WriteAll(fd.get(), bytes.data(), bytes.size())) return Failed("cannot write", path, err);
    // Closed by hand because the destructor throws the result away, and a late write error may
    // only show up here.
    if (int err = fd.Close()) return Failed("cannot close", path, err);
    return FileStatus::Ok();
}

std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// An empty std::function throws when called, so having no hook is treated as Proceed.
FaultAction Ask(const AtomicWriteFault& fault, AtomicWriteStep step) {
    return fault ? fault(step) : FaultAction::Proceed;
}

FileStatus Injected(const std::string& path, const char* step) {
    return FileStatus::Fail(std::string("injected failure at ") + step + " of " + path);
}

// Makes the rename itself durable; some file systems cannot sync a folder, which is not an error.
void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

}  // namespace

// stat follows symbolic links, so a link whose target is gone counts as missing, and so does a
// path that cannot be examined.
bool Files::Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool Files::IsFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Files::IsDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

Result<std::vector<uint8_t>> Files::ReadBytes(const std::string& path) {
    using Bytes = Result<std::vector<uint8_t>>;
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) return Bytes(Failed("cannot open for reading", path, errno));
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return Bytes(Failed("cannot read", path, errno));
    // Opening a folder read-only succeeds, so it has to be turned away here.
    if (S_ISDIR(st.st_mode)) return Bytes(Failed("cannot read", path, EISDIR));
    std::vector<uint8_t> out;
    // The size is only a hint to save reallocations. The loop below reads until end of file, so a
    // file that reports size 0 or grows meanwhile is still read to its end.
    out.reserve(st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0);
    uint8_t buf[16384];
    for (;;) {
        ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            // A signal interrupted the read before any data arrived; trying again loses nothing.
            if (errno == EINTR) continue;
            return Bytes(Failed("cannot read", path, errno));
        }
        if (n == 0) break;
        out.insert(out.end(), buf, buf + n);
    }
    return out;
}

Result<std::string> Files::ReadText(const std::string& path) {
    auto bytes = ReadBytes(path);
    // Passes on the failure from ReadBytes, whose message already names the path. On success the
    // bytes are copied unchanged, with no check of the encoding.
    if (!bytes) return bytes.status();
    return std::string(bytes->begin(), bytes->end());
}

FileStatus Files::WriteText(const std::string& path, std::string_view text) {
    return WriteBytes(path, AsBytes(text));
}

FileStatus Files::WriteBytes(const std::string& path, std::span<const uint8_t> bytes) {
    return WriteWithFlags(path, bytes, O_TRUNC);
}

FileStatus Files::AppendText(const std::string& path, std::string_view text) {
    return AppendBytes(path, AsBytes(text));
}

FileStatus Files::AppendBytes(const std::string& path, std::span<const uint8_t> bytes) {
    return WriteWithFlags(path, bytes, O_APPEND);
}

FileStatus Files::WriteAtomic(const std::string& path, std::string_view text, const AtomicWriteFault& fault) {
    return WriteAtomic(path, AsBytes(text), fault);
}

FileStatus Files::WriteAtomic(const std::string& path, std::span<const uint8_t> bytes,
                              const AtomicWriteFault& fault) {
    if (path.empty()) return FileStatus::Fail("cannot write a file with an empty path");
    FaultAction act = Ask(fault, AtomicWriteStep::CreateTemp);
    // Fail and Crash are the same here, since no temporary file exists yet that could be removed
    // or left behind.
    if (act != FaultAction::Proceed) return Injected(path, "CreateTemp");

    // Same folder as the target, because rename cannot cross file systems. mkostemp replaces the
    // six X characters inside this string, so afterwards temp holds the real name used for cleanup
    // and the rename.
    std::string temp = AtomicTempPrefix(path) + "XXXXXX";
    Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (!fd.valid()) return Failed("cannot create a temporary file for", path, errno);
    // mkostemp makes the file private; give it the mode an ordinary write would.
    (void)::fchmod(fd.get(), 0644);

    // Every clean failure from here on removes the temporary file; a "crash" leaves it.
    auto abandon = [&](FileStatus s) {
        fd.Close();
        ::unlink(temp.c_str());
        return s;
    };

    act = Ask(fault, AtomicWriteStep::WriteTemp);
    if (act == FaultAction::Fail) return abandon(Injected(path, "WriteTemp"));
    // Half is rounded down, so 5 bytes leave 2 in the temporary file. The return skips abandon on
    // purpose: the file stays as a crash would leave it, while Fd still closes the descriptor.
    if (act == FaultAction::Crash) {
        (void)WriteAll(fd.get(), bytes.data(), bytes.size() / 2);
        return Injected(path, "WriteTemp");
    }
    if (int err = WriteAll(fd.get(), bytes.data(), bytes.size()))
        return abandon(Failed("cannot write", temp, err));

    act = Ask(fault, AtomicWriteStep::SyncTemp);
    if (act == FaultAction::Fail) return abandon(Injected(path, "SyncTemp"));
    if (act == FaultAction::Crash) return Injected(path, "SyncTemp");
    // The data must reach the disk before the rename. Otherwise a power loss could keep the new
    // name but not the content, and the old file would already be replaced.
    if (::fsync(fd.get()) != 0) return abandon(Failed("cannot sync", temp, errno));
    // Close has given up the descriptor whatever its result, so from here on cleanup is just the
    // unlink and abandon is no longer needed.
    if (int err = fd.Close()) {
        ::unlink(temp.c_str());
        return Failed("cannot close", temp, err);
    }

    act = Ask(fault, AtomicWriteStep::Rename);
    if (act == FaultAction::Fail) {
        ::unlink(temp.c_str());
        return Injected(path, "Rename");
    }
    if (act == FaultAction::Crash) return Injected(path, "Rename");
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        // Saved first, because the unlink below may overwrite errno.
        int err = errno;
        ::unlink(temp.c_str());
        return Failed("cannot replace", path, err);
    }
    // The target is already replaced at this point, so a failed folder sync does not turn the
    // result into an error.
    SyncFolder(ParentOf(path));
    return FileStatus::Ok();
}

FileStatus Files::CreateDirectories(const std::string& path) {
    if (path.empty()) return FileStatus::Fail("cannot create a folder with an empty path");
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) return FileStatus::Fail("cannot create folder " + path + ": " + ec.message());
    // Success is reported only once the path, followed through links, really is a folder.
    if (!IsDirectory(path)) return FileStatus::Fail("cannot create folder " + path + ": a file is in the way");
    return FileStatus::Ok();
}

FileStatus Files::Delete(const std::string& path) {
    // A missing file is the state the caller wants. unlink does not remove folders, so a folder
    // path comes back as a failure.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return Failed("cannot delete", path, errno);
    return FileStatus::Ok();
}

FileStatus Files::Rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        int err = errno;
        return FileStatus::Fail("cannot rename " + from + " to " + to + ": " + Why(err));
    }
    return FileStatus::Ok();
}

std::vector<std::string> Files::ListFiles(const std::string& folder, bool recursive) {
    std::vector<std::string> out;
    std::error_code ec;
    // Generic because the plain and recursive iterators are different types. An entry whose type
    // cannot be read counts as not regular and is left out.
    auto collect = [&](auto it) {
        for (const auto& entry : it) {
            std::error_code e2;
            if (entry.is_regular_file(e2)) out.push_back(entry.path().string());
        }
    };
    // The error_code given to the iterators covers only opening the folder, where a failure yields
    // an empty walk. Advancing inside the range-for can still throw, hence the catch.
    try {
        if (recursive)
            collect(fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, ec));
        else
            collect(fs::directory_iterator(folder, fs::directory_options::skip_permission_denied, ec));
    } catch (const fs::filesystem_error&) {
        // A folder that vanishes while it is walked: keep what was found.
    }
    // Folder iteration has no defined order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

std::string Files::Join(std::string_view folder, std::string_view name) {
    // With no folder the name is returned untouched, including a leading slash. Otherwise "data/"
    // and "/x" give "data/x": the name loses its leading slashes and one is added only if the
    // folder does not end in one.
    if (folder.empty()) return std::string(name);
    std::string out(folder);
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    if (out.back() != '/') out += '/';
    out += name;
    return out;
}

// Works on the text alone: "a/b.txt" gives "a", "b.txt" gives "." and "/b.txt" gives "/", so the
// result is never empty for these and can be opened as a folder.
std::string Files::ParentOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace eng
