// The debug menu's deletion of saved data: every preference gone and flushed, every file directly
// in the data folder deleted (a link only as a link), subfolders and everything outside untouched;
// a folder that cannot be listed is logged as an exception, the preferences cleared all the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../hub/HubWorld.h"
#include "service/hub/DebugMenuBase.h"

namespace {

namespace fs = std::filesystem;
using hubtest::HubWorld;
using hubtest::LogLines;

void Touch(const fs::path& p) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "x";
}

TEST(DeleteSaveData, FilesDirectlyInTheDataFolderGoSubfoldersStay) {
    HubWorld w;
    w.Start();
    const fs::path dir = w.dir;
    ASSERT_TRUE(fs::exists(dir / "prefs.json"));
    Touch(dir / "analytics.jsonl");
    Touch(dir / "SaveData/UserData/user_data.txt");
    const fs::path outside = dir.string() + "_outside";
    Touch(outside / "keep.txt");
    fs::create_directory_symlink(outside, dir / "link");

    int deleted = Zelto::DebugMenuBase::DeleteSaveData(*w.platform);
    EXPECT_EQ(deleted, 3);
    EXPECT_TRUE(w.platform->prefs().Keys().empty());
    EXPECT_FALSE(fs::exists(dir / "prefs.json"));
    EXPECT_FALSE(fs::exists(dir / "analytics.jsonl"));
    EXPECT_FALSE(fs::is_symlink(dir / "link"));
    EXPECT_TRUE(fs::exists(dir / "SaveData/UserData/user_data.txt"));
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
    fs::remove_all(outside);

    // The hub no longer writes its record in this run: the next start begins afresh.
    w.hub->OnSaveDataDeleted();
    w.hub->SetEnableVibration(false);
    EXPECT_FALSE(fs::exists(dir / "prefs.json"));
}

TEST(DeleteSaveData, AFolderThatCannotBeListedIsLoggedAndThePreferencesAreClearedAnyway) {
    HubWorld w;
    w.Start();
    const fs::path blocker = fs::path(w.dir) / "blocker";
    Touch(blocker);
    w.platform->prefs().SetString("key", "value");
    w.platform->dataFolder().SetPath((blocker / "data").string());  // under a file: not a folder
    LogLines log;
    EXPECT_EQ(Zelto::DebugMenuBase::DeleteSaveData(*w.platform), 0);
    EXPECT_TRUE(w.platform->prefs().Keys().empty());
    EXPECT_TRUE(log.Has(eng::LogType::Exception, ""));
    EXPECT_TRUE(fs::exists(blocker));
}

}  // namespace
