// eng::FileStatus: the outcome of a file operation, either success or a message that names the path
// and what went wrong ("cannot open /x/prefs.json for writing: Permission denied"). File code returns
// it instead of throwing, so callers decide whether a failure is logged, retried or passed on.
#pragma once
#include <string>
#include <utility>

namespace eng {

struct FileStatus {
    std::string error;  // empty: success

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }

    static FileStatus Ok() { return {}; }
    static FileStatus Fail(std::string message) { return FileStatus{std::move(message)}; }
};

}  // namespace eng
