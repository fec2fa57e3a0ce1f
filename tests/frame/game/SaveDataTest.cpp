// The player's saved record on disk: what a first start writes, how odd or broken files are read
// and repaired, and that a failed write never leaves a torn record behind.
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TempFolder.h"
#include "frame/Data.h"
#include "frame/SaveDataUtil.h"
#include "frame/UserData.h"

namespace fs = std::filesystem;

namespace {

// The whole file as a first start writes it: fixed key order, no spaces and one newline at the
// end. Tests compare it byte for byte, so a new or reordered field has to be changed here too.
constexpr const char* kDefaultRecord =
    R"({"level":1,"sound":true,"vibration":true,"skybox":"Sky_01","noConnection":true,)"
    R"("levelComplete":"Default","levelList":"2023-04-10-1","header":"Balloon","clearParticle":0,"debugLevel":1})"
    "\n";

class SaveDataTest : public ::testing::Test {
protected:
    // Points the data folder at a temporary folder and loads nothing, so a test begins without a
    // record and decides itself what Load finds.
    SaveDataTest() {
        Data::Reset();
        Data::platform = &engine.AddSystem<eng::Platform>(engine, eng::PlatformOptions{.dataDir = folder.path()});
    }
    ~SaveDataTest() override {
        // The fault hook is shared state that outlives the fixture. Clearing it here keeps a test
        // that ends early from making the writes of later tests fail.
        SaveDataUtil::WriteFault() = {};
        Data::Reset();
    }

    std::string UserFile() const { return folder / "SaveData/UserData/user_data.txt"; }

    // Binary mode, so that line ends and UTF-8 bytes are compared as stored. A missing file reads
    // as an empty string.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void WriteUserFile(const std::string& text) const {
        // Tests write this file before any Load has run, so its folders may not exist yet.
        fs::create_directories(fs::path(UserFile()).parent_path());
        std::ofstream(UserFile(), std::ios::binary) << text;
    }
    // Every entry of the record's folder, to spot stray temporary files.
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(fs::path(UserFile()).parent_path()))
            names.push_back(e.path().filename().string());
        // Directory iteration has no defined order; sorting makes the list comparable.
        std::sort(names.begin(), names.end());
        return names;
    }

    eng::testing::TempFolder folder;
    eng::Engine engine;
};

TEST_F(SaveDataTest, FirstStartWritesTheDefaultRecordAsCompactJsonWithoutLoggingAnError) {
    // Listening starts before Load. A missing record is normal on first start and must stay quiet,
    // although SaveDataUtil::Load logs an error for a missing file.
    eng::testing::LogErrors errors;
    UserData user = UserData::Load();
    EXPECT_EQ(user.level, 1);
    EXPECT_EQ(user.levelList, "2023-04-10-1");
    EXPECT_EQ(user.header, "Balloon");
    EXPECT_EQ(Read(UserFile()), kDefaultRecord);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"user_data.txt"});
    EXPECT_TRUE(errors.lines.empty());
}

TEST_F(SaveDataTest, LoadRepairsOddRecordsAndSavesTheRepairedForm) {
    // One odd but readable record: the text put on disk, three of the fields Load must return and
    // the file it must leave.
    struct Case {
        const char* name;
        const char* file;
        int level;
        const char* header;
        const char* levelList;
        const char* savedAfter;  // the whole file after Load
    };
    // An empty header becomes \"Default\" whereas an absent one gets \"Balloon\". Levels 0 and -5
    // are both raised to 1, which makes the saved file equal to the default record.
    const Case cases[] = {
        {"empty header becomes Default", R"({"level":4,"header":""})", 4, "Default", "2023-04-10-1",
         R"({"level":4,"sound":true,"vibration":true,"skybox":"Sky_01","noConnection":true,"levelComplete":"Default","levelList":"2023-04-10-1","header":"Default","clearParticle":0,"debugLevel":1})"},
        {"level 0", R"({"level":0})", 1, "Balloon", "2023-04-10-1", kDefaultRecord},
        {"level -5", R"({"level":-5})", 1, "Balloon", "2023-04-10-1", kDefaultRecord},
        {"unknown keys are dropped", R"({"coins":99,"level":7,"levelList":"Other","extra":{"a":[1]}})", 7, "Balloon",
         "Other",
         R"({"level":7,"sound":true,"vibration":true,"skybox":"Sky_01","noConnection":true,"levelComplete":"Default","levelList":"Other","header":"Balloon","clearParticle":0,"debugLevel":1})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the file the previous case left, so the cases do not build on each other.
        WriteUserFile(c.file);
        UserData user = UserData::Load();
        EXPECT_EQ(user.level, c.level);
        EXPECT_EQ(user.header, c.header);
        EXPECT_EQ(user.levelList, c.levelList);
        std::string expected = c.savedAfter;
        // The long literals in the table have no final newline, while kDefaultRecord already ends
        // in one.
        if (expected.back() != '\n') expected += '\n';
        EXPECT_EQ(Read(UserFile()), expected);
        // Repairing a value of the right type, or dropping an unknown key, does not count as
        // damage, so no copy is put aside.
        EXPECT_FALSE(fs::exists(UserFile() + ".bad"));
    }
}

TEST_F(SaveDataTest, AnUnreadableFileGivesDefaultsLogsAnErrorAndIsKeptAside) {
    // An empty file, a record cut off in the middle, and valid JSON that is not an object.
    const char* cases[] = {"", "{\"level\":12,", "[1,2,3]"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        WriteUserFile(text);
        // Created anew in each pass, so every case has to log an error of its own.
        eng::testing::LogErrors errors;
        UserData user = UserData::Load();
        EXPECT_EQ(user.level, 1);
        EXPECT_EQ(user.header, "Balloon");
        EXPECT_FALSE(errors.lines.empty());
        EXPECT_EQ(Read(UserFile()), kDefaultRecord);
        // The copy of the previous case is still there and must be replaced: it holds this case's
        // text, byte for byte.
        EXPECT_EQ(Read(UserFile() + ".bad"), text);
    }
}

TEST_F(SaveDataTest, TheSavedRecordRoundTripsAndNeverStoresTheLevelLists) {
    UserData user = UserData::Load();
    user.level = 42;
    user.sound = false;
    user.skybox = "Sky_\"quoted\"/\xE7\xA9\xBA";  // escaping and UTF-8 survive
    user.levelLists = {"A", "B"};
    // Adds one to the level and saves, so 42 becomes the 43 read back below.
    user.ClearLevel();
    std::string text = Read(UserFile());
    EXPECT_EQ(text.find("levelLists"), std::string::npos);
    // Shows that the JSON is compact; this works because none of the values stored here contains a
    // space.
    EXPECT_EQ(text.find(' '), std::string::npos);

    UserData again = UserData::Load();
    EXPECT_EQ(again.level, 43);
    EXPECT_FALSE(again.sound);
    EXPECT_EQ(again.skybox, user.skybox);
    // The lists A and B are lost on purpose: after Load the list holds just the levelList entry of
    // the record.
    EXPECT_EQ(again.levelLists, std::vector<std::string>{"2023-04-10-1"});
}

TEST_F(SaveDataTest, TheLevelCounterStopsAtItsLargestValue) {
    UserData user = UserData::Load();
    // One more would overflow a signed int, which is undefined in C++, so ClearLevel has to stop
    // before adding. The record is still saved with the largest value.
    user.level = std::numeric_limits<int>::max();
    user.ClearLevel();
    EXPECT_EQ(user.level, std::numeric_limits<int>::max());
    EXPECT_EQ(UserData::Load().level, std::numeric_limits<int>::max());
}

TEST_F(SaveDataTest, AFailedWriteReachesTheCallerAndLeavesTheOldRecordAndNoTemporaryFile) {
    UserData user = UserData::Load();
    // The record on disk has level 1. The 9 set next stays in memory until a write succeeds.
    const std::string before = Read(UserFile());
    user.level = 9;

    // The disk fills up while the temporary file is written, or it cannot be created at all.
    for (auto step : {eng::AtomicWriteStep::CreateTemp, eng::AtomicWriteStep::WriteTemp, eng::AtomicWriteStep::Rename}) {
        // The hook is asked at each step of the write and fails just the chosen one. The step is
        // captured by value, as the hook is stored outside this loop.
        SaveDataUtil::WriteFault() = [step](eng::AtomicWriteStep s) {
            return s == step ? eng::FaultAction::Fail : eng::FaultAction::Proceed;
        };
        EXPECT_THROW(user.Save(), std::runtime_error);
        EXPECT_EQ(Read(UserFile()), before);
        // After a plain failure the temporary file is already gone, whichever step failed.
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"user_data.txt"});
    }
    // A crash half-way through the temporary file leaves it behind; the next start removes it.
    SaveDataUtil::WriteFault() = [](eng::AtomicWriteStep s) {
        // Crash differs from Fail in that no cleanup follows, as if the process had ended there.
        // That is why two entries are found below.
        return s == eng::AtomicWriteStep::WriteTemp ? eng::FaultAction::Crash : eng::FaultAction::Proceed;
    };
    EXPECT_THROW(user.Save(), std::runtime_error);
    // The hook stays in force until it is replaced, so it is emptied before the next start is
    // played through.
    SaveDataUtil::WriteFault() = {};
    EXPECT_EQ(FolderEntries().size(), 2u);
    // The half-written file is ignored: the old record with level 1 is read, not the 9 that was
    // being saved.
    EXPECT_EQ(UserData::Load().level, 1);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"user_data.txt"});

    // The record is written whole once the disk is fine again.
    user.Save();
    EXPECT_EQ(UserData::Load().level, 9);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"user_data.txt"});
}

// A key of the wrong type keeps its default, and the whole original text is kept beside the
// record that replaces it, so the player's value can still be recovered.
TEST_F(SaveDataTest, AWrongTypedKeyKeepsTheOriginalTextAside) {
    // Two keys of the wrong type around a good one. The text \"37\" is not converted to a number,
    // so the level falls back to 1.
    const std::string text = R"({"level":"37","sound":false,"skybox":7})";
    WriteUserFile(text);
    eng::testing::LogErrors errors;
    UserData user = UserData::Load();
    EXPECT_EQ(user.level, 1);
    // The good key is kept, unlike with a file that cannot be parsed, where the whole record falls
    // back to defaults.
    EXPECT_FALSE(user.sound);
    EXPECT_EQ(user.skybox, "Sky_01");
    EXPECT_FALSE(errors.lines.empty());
    EXPECT_EQ(Read(UserFile() + ".bad"), text);
    EXPECT_NE(Read(UserFile()).find(R"("sound":false)"), std::string::npos);
}

TEST_F(SaveDataTest, TheFileLayerCreatesFoldersAndNamesAMissingFile) {
    // Paths are relative to the data folder, three missing folders are created, and a newline is
    // added: \"text\" is stored as \"text\\n\".
    SaveDataUtil::Save("A/B/C/file.txt", "text");
    EXPECT_EQ(Read(folder / "A/B/C/file.txt"), "text\n");
    EXPECT_TRUE(SaveDataUtil::Exists("A/B/C/file.txt"));

    eng::testing::LogErrors errors;
    EXPECT_EQ(SaveDataUtil::Load("A/none.txt"), std::nullopt);
    // The log names the full path, not the relative one passed in.
    EXPECT_EQ(errors.lines, std::vector<std::string>{"次のファイルが存在しません: " + (folder / "A/none.txt")});

    SaveDataUtil::Delete("A/B/C/file.txt");
    EXPECT_FALSE(SaveDataUtil::Exists("A/B/C/file.txt"));
    UserData::Delete();  // nothing to delete is fine
}

}  // namespace
