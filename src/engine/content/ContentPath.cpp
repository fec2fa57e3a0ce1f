/*
 * Checks and splits resource paths, and tests where a file really lies on disk. The textual
 * functions never touch the file system, so they also work for paths that do not exist. The disk
 * test resolves links, so it needs both the file and the root to exist and answers false
 * otherwise.
 */
#include "engine/content/ContentPath.h"

#include <filesystem>

namespace eng::ContentPath {

Status Check(std::string_view path, bool folder) {
    auto bad = [&](const char* why) { return Status::Fail("resource path \"" + std::string(path) + "\" " + why); };
    if (path.empty()) return folder ? Status::Ok() : bad("is empty");
    if (path.front() == '/') return bad("is absolute (resource paths are relative to the content folder)");
    if (path.size() >= 2 && path[1] == ':') return bad("is absolute (a drive letter)");
    for (char ch : path) {
        if (ch == '\\') return bad("contains a backslash (use '/')");
        if (static_cast<unsigned char>(ch) < 0x20) return bad("contains a control character");
    }
    std::string_view rest = path;
    // One trailing '/' is dropped, so "Levels/" is checked as "Levels". With `folder` false it
    // stays and leaves an empty last part, which is refused below.
    if (folder && rest.back() == '/') rest.remove_suffix(1);
    while (true) {
        size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        if (part.empty()) return bad("has an empty component");
        if (part == "..") return bad("leaves the content folder (\"..\")");
        if (slash == std::string_view::npos) break;
        rest = rest.substr(slash + 1);
    }
    return Status::Ok();
}

std::string Extension(std::string_view path) {
    size_t slash = path.rfind('/');
    size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder name: "v1.2/A" has no extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
    if (dot == (slash == std::string_view::npos ? 0 : slash + 1)) return {};  // ".hidden"
    return std::string(path.substr(dot));
}

std::string WithoutExtension(std::string_view path) {
    return std::string(path.substr(0, path.size() - Extension(path).size()));
}

bool IsInsideRoot(const std::string& file, const std::string& root) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path realRoot = fs::canonical(root, ec);
    if (ec) return false;
    fs::path real = fs::canonical(file, ec);
    if (ec) return false;
    fs::path rel = real.lexically_relative(realRoot);
    // Whole components are compared, so a file in a sibling folder "content2" gives ".." and is
    // refused, where a string prefix test would accept it. The root itself gives "." and does not
    // count as inside.
    return !rel.empty() && *rel.begin() != ".." && *rel.begin() != ".";
}

}  // namespace eng::ContentPath
