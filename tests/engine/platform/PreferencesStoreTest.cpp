/*
 * Checks that preferences survive the trip through their JSON file and that a failed write or a
 * damaged file loses nothing. Tests change a store in memory, call Flush, then read the file with
 * a second store, so the result comes from disk and not from the first store's memory. Damaged or
 * partly unusable files are copied to a ".bad" file beside the original. Faults injected into the
 * steps of the atomic write show that the old file stays whole until the rename.
 */
#include "engine/platform/PreferencesStore.h"

#include <gtest/gtest.h>

#include "TempFolder.h"

namespace eng {
namespace {

using testing::LogErrors;
using testing::TempFolder;

class PreferencesStoreTest : public ::testing::Test {
protected:
    TempFolder dir;
    std::string path = dir / "prefs.json";

    // Reads the file again on every call, so it shows only what has been flushed; values still
    // pending in another store do not appear.
    PreferencesStore Reloaded() const {
        PreferencesStore store(path);
        store.Load();
        return store;
    }
};

TEST_F(PreferencesStoreTest, ValuesSurviveFlushAndLoad) {
    PreferencesStore store(path);
    store.Load();
    const std::string record = R"({"totalPlayTime":12.5,"msaa":1,"firstOpenTime":"1/2/2026 3:04:05 PM"})";
    store.SetString("Zelto.HyperCasual.SystemService.SaveData", record);
    store.SetString("unicode", "データ \"quoted\" \\ back\nslash");
    store.SetInt("level", -42);
    store.SetFloat("volume", 0.1f);
    ASSERT_TRUE(store.Flush());

    PreferencesStore back = Reloaded();
    EXPECT_EQ(back.GetString("Zelto.HyperCasual.SystemService.SaveData"), record);
    EXPECT_EQ(back.GetString("unicode"), "データ \"quoted\" \\ back\nslash");
    EXPECT_EQ(back.GetInt("level"), -42);
    // Compared exactly, not within a tolerance: the number's text in the file must have enough
    // digits to give back the same float.
    EXPECT_EQ(back.GetFloat("volume"), 0.1f);
    EXPECT_EQ(back.Keys().size(), 4u);
    EXPECT_FALSE(back.changed());
}

TEST_F(PreferencesStoreTest, KeysHoldOneKindAndMissingKeysGiveDefaults) {
    PreferencesStore store(path);
    store.SetInt("n", 3);
    EXPECT_TRUE(store.HasKey("n"));
    EXPECT_EQ(store.GetString("n", "none"), "none");
    // Numbers are not converted between kinds: n holds the int 3, yet reading it as a float gives
    // the default -1, not 3.0.
    EXPECT_EQ(store.GetFloat("n", -1.0f), -1.0f);
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    EXPECT_EQ(store.GetString("missing"), "");
    store.SetString("n", "text");  // a new kind replaces the old
    EXPECT_EQ(store.GetInt("n", 9), 9);
    EXPECT_EQ(store.GetString("n"), "text");
}

TEST_F(PreferencesStoreTest, DeletesAreSavedToo) {
    PreferencesStore store(path);
    store.SetString("a", "1");
    store.SetString("b", "2");
    ASSERT_TRUE(store.Flush());
    store.DeleteKey("a");
    ASSERT_TRUE(store.Flush());
    EXPECT_FALSE(Reloaded().HasKey("a"));
    EXPECT_TRUE(Reloaded().HasKey("b"));

    store.DeleteAll();
    ASSERT_TRUE(store.Flush());
    EXPECT_TRUE(Reloaded().Keys().empty());
    // Deleting every key still leaves a file behind, one that loads as an empty store; the flush
    // does not remove it.
    EXPECT_TRUE(Files::Exists(path));
}

TEST_F(PreferencesStoreTest, FlushCreatesTheFolderAndWritesOnlyChanges) {
    const std::string deep = dir / "data/springhand/prefs.json";
    PreferencesStore store(deep);
    store.Load();
    EXPECT_FALSE(Files::Exists(dir / "data")) << "loading touches nothing";
    store.SetString("k", "v");
    ASSERT_TRUE(store.Flush());
    EXPECT_TRUE(Files::Exists(deep));

    // Changes the file behind the store's back. If the next flush wrote anything, this text would
    // be replaced by "v", so its survival proves that setting an equal value does not mark the
    // store as changed.
    ASSERT_TRUE(Files::WriteText(deep, R"({"k":"edited elsewhere"})"));
    store.SetString("k", "v");  // the same value: nothing changed
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(Files::ReadText(deep).value(), R"({"k":"edited elsewhere"})");
}

struct Corruption {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    const char* content;
    const char* reason;  // part of the logged message
};

class CorruptPreferences : public PreferencesStoreTest, public ::testing::WithParamInterface<Corruption> {};

TEST_P(CorruptPreferences, StartEmptyAndKeepTheFileAside) {
    const Corruption c = GetParam();
    ASSERT_TRUE(Files::WriteText(path, c.content));
    // Must exist before the load, because it collects only the errors logged during its own
    // lifetime.
    LogErrors errors;
    PreferencesStore store = Reloaded();
    EXPECT_TRUE(store.Keys().empty());
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find(path), std::string::npos) << errors.lines[0];
    EXPECT_NE(errors.lines[0].find(c.reason), std::string::npos) << errors.lines[0];
    EXPECT_EQ(Files::ReadText(path + ".bad").value(), c.content);

    store.SetString("k", "v");
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(Reloaded().GetString("k"), "v");
    EXPECT_EQ(Files::ReadText(path + ".bad").value(), c.content) << "the flush does not touch the kept file";
}

INSTANTIATE_TEST_SUITE_P(
    Contents, CorruptPreferences,
    ::testing::Values(Corruption{"Empty", "", "empty"}, Corruption{"Truncated", R"({"a":"b)", "not valid JSON"},
                      Corruption{"Garbage", "\x01\x02\xff", "not valid JSON"},
                      Corruption{"Array", R"(["a","b"])", "array, not an object"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferencesStoreTest, ValuesOfOtherKindsAreSkippedButKept) {
    // Only strings and numbers that fit are taken. 99999999999 is above 2147483647, the largest
    // 32-bit int, so "huge" is skipped like the bool and the list. One message names all three,
    // and the ".bad" copy preserves them.
    const std::string text = R"({"good":"yes","n":5,"flag":true,"list":[1],"huge":99999999999})";
    ASSERT_TRUE(Files::WriteText(path, text));
    LogErrors errors;
    PreferencesStore store = Reloaded();
    EXPECT_EQ(store.GetString("good"), "yes");
    EXPECT_EQ(store.GetInt("n"), 5);
    EXPECT_FALSE(store.HasKey("flag"));
    EXPECT_FALSE(store.HasKey("huge"));
    ASSERT_EQ(errors.lines.size(), 1u);
    for (const char* key : {"\"flag\"", "\"list\"", "\"huge\""})
        EXPECT_NE(errors.lines[0].find(key), std::string::npos) << errors.lines[0];
    EXPECT_EQ(Files::ReadText(path + ".bad").value(), text);
}

class InterruptedFlush : public PreferencesStoreTest, public ::testing::WithParamInterface<AtomicWriteStep> {};

// A flush cut short at any step leaves the old file, which loads whole; the store keeps its new
// values and writes them at the next flush.
TEST_P(InterruptedFlush, LeavesTheOldFile) {
    PreferencesStore store(path);
    store.SetString("k", "old");
    ASSERT_TRUE(store.Flush());

    for (FaultAction action : {FaultAction::Fail, FaultAction::Crash}) {
        // On the second pass the store already holds "new" from the failed first pass. It is still
        // unsaved, so Flush tries the write again even though the value is the same.
        store.SetString("k", "new");
        store.SetWriteFaultForTesting([&](AtomicWriteStep s) { return s == GetParam() ? action : FaultAction::Proceed; });
        LogErrors errors;
        EXPECT_FALSE(store.Flush());
        EXPECT_EQ(errors.lines.size(), 1u);
        EXPECT_TRUE(store.changed());

        // A second listener, so that the error already logged by the failed flush is not counted
        // against the load.
        LogErrors loadErrors;
        PreferencesStore after = Reloaded();  // also clears what a crash left behind
        EXPECT_EQ(after.GetString("k"), "old");
        EXPECT_TRUE(loadErrors.lines.empty()) << loadErrors.lines[0];
        // The preferences file must be alone in the folder: no temporary file is left over, and no
        // ".bad" copy was made, since the old file was never damaged.
        EXPECT_EQ(Files::ListFiles(dir.path()), std::vector<std::string>{path});
    }
    // Removes the fault before the last flush. The hook also refers to the loop's action variable,
    // which no longer exists here, so it must not be called again.
    store.SetWriteFaultForTesting({});
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(Reloaded().GetString("k"), "new");
}

INSTANTIATE_TEST_SUITE_P(EveryStep, InterruptedFlush,
                         ::testing::Values(AtomicWriteStep::CreateTemp, AtomicWriteStep::WriteTemp,
                                           AtomicWriteStep::SyncTemp, AtomicWriteStep::Rename));

TEST_F(PreferencesStoreTest, LeftoverTemporaryFileIsIgnored) {
    PreferencesStore store(path);
    store.SetString("k", "committed");
    ASSERT_TRUE(store.Flush());
    // Imitates a crash in mid-write: the name has the prefix of the atomic write's temporary
    // files, and the JSON is cut off, so loading it by mistake could not give "committed".
    ASSERT_TRUE(Files::WriteText(Files::AtomicTempPrefix(path) + "a1b2c3", R"({"k":"half-writ)"));
    EXPECT_EQ(Reloaded().GetString("k"), "committed");
}

TEST_F(PreferencesStoreTest, FailedFlushIsReportedAndKeepsValues) {
    // A plain file takes the place of the parent folder, so the folder cannot be created and the
    // flush has to fail, whatever the user's permissions.
    ASSERT_TRUE(Files::WriteText(dir / "blocker", "a file where the folder should be"));
    PreferencesStore store(dir / "blocker/prefs.json");
    store.SetString("k", "v");
    LogErrors errors;
    FileStatus status = store.Flush();
    EXPECT_FALSE(status);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("blocker"), std::string::npos) << errors.lines[0];
    EXPECT_EQ(store.GetString("k"), "v");
    EXPECT_TRUE(store.changed());
}

TEST_F(PreferencesStoreTest, NonFiniteFloatIsRefused) {
    PreferencesStore store(path);
    store.SetFloat("f", 2.5f);
    LogErrors errors;
    // JSON has no form for infinity or NaN. Each refused call logs one error and leaves the store
    // as it was: "f" keeps 2.5 and "g" is never created.
    store.SetFloat("f", std::numeric_limits<float>::infinity());
    store.SetFloat("g", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(errors.lines.size(), 2u);
    EXPECT_EQ(store.GetFloat("f"), 2.5f);
    EXPECT_FALSE(store.HasKey("g"));
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(Reloaded().GetFloat("f"), 2.5f);
}

}  // namespace
}  // namespace eng
