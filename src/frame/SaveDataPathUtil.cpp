/*
 * Asks the platform for the data folder on each call and keeps no copy.
 */
#include "frame/SaveDataPathUtil.h"

#include "engine/platform/Platform.h"

std::string SaveDataPathUtil::GetFolderPath() { return eng::Platform::Get().dataFolder().path(); }

std::string SaveDataPathUtil::MakeFullPath(std::string_view relativePath) {
    return eng::Platform::Get().DataPath(relativePath);
}
