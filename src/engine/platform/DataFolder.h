// eng::DataFolder: the application's persistent data folder, where the preferences file, the save
// records and the analytics logs live. It defaults to $XDG_DATA_HOME/springhand (or
// ~/.local/share/springhand), can be set (the app passes --data-dir), and is created on demand by
// Ensure(), so merely choosing a folder never touches the disk.
#pragma once
#include <string>
#include <string_view>

#include "engine/platform/FileStatus.h"

namespace eng {

class DataFolder {
public:
    static constexpr const char* kAppFolderName = "springhand";

    // Empty `path`: the default folder of this user.
    explicit DataFolder(std::string path = {});

    // The default from the environment of this process.
    static std::string DefaultPath();
    // The default for the given environment values (either may be null or empty). XDG requires an
    // absolute XDG_DATA_HOME; a relative one is ignored.
    static std::string DefaultPath(const char* xdgDataHome, const char* home);

    const std::string& path() const { return _path; }
    // A relative `path` is made absolute now, so a later change of the working folder cannot move it.
    void SetPath(std::string path);
    // The folder joined with a path inside it ("SaveData/UserData/user_data.txt").
    std::string PathOf(std::string_view relative) const;
    // Creates the folder (and its parents) when it is missing.
    FileStatus Ensure() const;

private:
    std::string _path;
};

}  // namespace eng
