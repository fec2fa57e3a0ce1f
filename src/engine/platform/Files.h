// eng::Files: blocking helpers for files and folders on the local disk: read and write text and
// bytes, append, exists, create folders, list, delete, and an atomic replace (write a temporary file
// in the same folder, fsync it, rename it over the target) so a crash at any moment leaves either
// the old or the new content. Paths are used as given; nothing here resolves resource paths.
// Failures come back as FileStatus messages naming the path; nothing here logs or throws.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/FileStatus.h"

namespace eng {

// The steps of an atomic replace, in order, for fault injection in tests.
enum class AtomicWriteStep { CreateTemp, WriteTemp, SyncTemp, Rename };

// What an injected fault does at a step: go on, fail cleanly (the temporary file is removed), or
// stop dead as a crashed process would (whatever was written so far stays on disk; a WriteTemp
// crash leaves half the bytes in the temporary file).
enum class FaultAction { Proceed, Fail, Crash };

using AtomicWriteFault = std::function<FaultAction(AtomicWriteStep)>;

class Files {
public:
    Files() = delete;

    static bool Exists(const std::string& path);  // a file or a folder
    static bool IsFile(const std::string& path);
    static bool IsDirectory(const std::string& path);

    // The whole file, or why not (naming the path).
    static Result<std::string> ReadText(const std::string& path);
    static Result<std::vector<uint8_t>> ReadBytes(const std::string& path);

    // Create or truncate, then write everything. Parent folders must exist.
    static FileStatus WriteText(const std::string& path, std::string_view text);
    static FileStatus WriteBytes(const std::string& path, std::span<const uint8_t> bytes);
    static FileStatus AppendText(const std::string& path, std::string_view text);
    static FileStatus AppendBytes(const std::string& path, std::span<const uint8_t> bytes);

    // Replaces `path` atomically; its parent folder must exist. The temporary file is named
    // "<path>.tmp-XXXXXX" and never read by anyone.
    static FileStatus WriteAtomic(const std::string& path, std::span<const uint8_t> bytes,
                                  const AtomicWriteFault& fault = {});
    static FileStatus WriteAtomic(const std::string& path, std::string_view text,
                                  const AtomicWriteFault& fault = {});
    // The prefix of the temporary files WriteAtomic makes for `path` (to clean up after a crash).
    static std::string AtomicTempPrefix(const std::string& path) { return path + ".tmp-"; }

    // Creates the folder and every missing parent; an existing folder is success.
    static FileStatus CreateDirectories(const std::string& path);
    // Deletes a file; a file that does not exist is success.
    static FileStatus Delete(const std::string& path);
    // Renames within one file system, replacing the target.
    static FileStatus Rename(const std::string& from, const std::string& to);

    // Full paths of the regular files in `folder` (and below it when `recursive`), sorted.
    // A missing folder gives an empty list.
    static std::vector<std::string> ListFiles(const std::string& folder, bool recursive = false);

    // `folder` + "/" + `name`, without doubling the slash.
    static std::string Join(std::string_view folder, std::string_view name);
    static std::string ParentOf(const std::string& path);
};

}  // namespace eng
