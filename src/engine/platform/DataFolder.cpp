/*
 * Picks the application's data folder and turns it into a clean absolute path, which PathOf() and
 * Ensure() then use. An explicit path wins over XDG_DATA_HOME, which wins over the home folder.
 */
#include "engine/platform/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/platform/Files.h"

namespace eng {

namespace {

std::string HomeFromPasswd() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when there is no fixed limit, so a fallback size is used.
    std::vector<char> buf(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd pw {};
    passwd* result = nullptr;
    if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &result) == 0 && result && result->pw_dir)
        return result->pw_dir;
    return {};
}

}  // namespace

DataFolder::DataFolder(std::string path) { SetPath(path.empty() ? DefaultPath() : std::move(path)); }

std::string DataFolder::DefaultPath() {
    const char* home = std::getenv("HOME");
    std::string passwdHome;
    if (!home || !*home) {
        passwdHome = HomeFromPasswd();
        // home points into passwdHome, which is declared outside this block so that it outlives
        // the call below.
        home = passwdHome.c_str();
    }
    return DefaultPath(std::getenv("XDG_DATA_HOME"), home);
}

std::string DataFolder::DefaultPath(const char* xdgDataHome, const char* home) {
    if (xdgDataHome && xdgDataHome[0] == '/') return Files::Join(xdgDataHome, kAppFolderName);
    // With no home at all the result is relative, and SetPath() anchors it to the working folder.
    std::string base = home && *home ? Files::Join(home, ".local/share") : std::string(".local/share");
    return Files::Join(base, kAppFolderName);
}

void DataFolder::SetPath(std::string path) {
    std::error_code ec;
    auto abs = std::filesystem::absolute(path, ec);
    // "/srv/a/../data/" becomes "/srv/data/", and the loop below drops the last slash; the root
    // "/" is kept. If no absolute path can be formed, the path stays as given.
    _path = ec ? std::move(path) : abs.lexically_normal().string();
    while (_path.size() > 1 && _path.back() == '/') _path.pop_back();
}

std::string DataFolder::PathOf(std::string_view relative) const { return Files::Join(_path, relative); }

FileStatus DataFolder::Ensure() const { return Files::CreateDirectories(_path); }

}  // namespace eng
