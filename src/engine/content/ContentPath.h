// Resource paths: '/'-separated paths relative to the content root ("Levels/Level_001"). A path that
// could leave the root or mean different files on different systems is refused, so content (and
// anything that reaches a path field) can never read outside content/.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace eng::ContentPath {

// Ok when `path` is a valid resource path, else why not (the message names the path). Refused: an
// empty path, an absolute path ("/x", "C:/x"), a backslash, a ".." component, an empty component
// ("a//b"), a NUL or other control character. A trailing '/' is allowed only when `folder` is true
// (and an empty path then means the root itself).
Status Check(std::string_view path, bool folder = false);
inline bool IsValid(std::string_view path, bool folder = false) { return Check(path, folder).ok(); }

// The path without a final ".ext" of its last component ("Levels/A.json" -> "Levels/A").
std::string WithoutExtension(std::string_view path);
// The final ".ext" of the last component, with the dot, or "".
std::string Extension(std::string_view path);

// Whether the file `file` exists and, with every link resolved, lies inside the folder `root`
// (resolved too). Textual checks cannot see links: a content file may be a link within the
// content folder but never one out of it.
bool IsInsideRoot(const std::string& file, const std::string& root);

}  // namespace eng::ContentPath
