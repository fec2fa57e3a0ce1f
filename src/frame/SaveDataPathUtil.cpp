/*
 * Asks the platform held in Data for the save folder and for full paths inside it, so
 * Data::platform must be set before either call.
 */
#include "frame/SaveDataPathUtil.h"

#include "engine/core/Expect.h"
#include "engine/platform/Platform.h"
#include "frame/Data.h"

std::string SaveDataPathUtil::GetFolderPath() {
    ENG_EXPECT(Data::platform, "[SaveDataPathUtil.GetFolderPath]", {});
    return Data::platform->dataFolder().path();
}

std::string SaveDataPathUtil::MakeFullPath(std::string_view relativePath) {
    ENG_EXPECT(Data::platform, "[SaveDataPathUtil.MakeFullPath]", std::string(relativePath));
    return Data::platform->DataPath(relativePath);
}
