// Where the game's save files live: the persistent data folder of the platform `Data` holds.
#pragma once
#include <string>
#include <string_view>

class SaveDataPathUtil {
public:
    // The persistent data folder (no trailing slash).
    static std::string GetFolderPath();
    // The folder joined with a path relative to it.
    static std::string MakeFullPath(std::string_view relativePath);
};
