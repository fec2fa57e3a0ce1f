/*
 * Checks the Files helpers against a real disk: whole-file reads and writes, folders, listing,
 * path joining and atomic replacement. Tests that touch the disk build their own TempFolder and
 * form paths with dir / name, so none relies on files left by another. Reads give back a result
 * with a value or an error text, writes a FileStatus, and the failures checked for their text must
 * name the path. The parameterised test passes WriteAtomic a callback that can cut the write short
 * at a chosen step.
 */
#include "engine/platform/Files.h"

#include <gtest/gtest.h>

#include "TempFolder.h"

namespace eng {
namespace {

using testing::TempFolder;

TEST(Files, TextAndBytesRoundTripAndAppend) {
    TempFolder dir;
    const std::string path = dir / "a.txt";
    ASSERT_TRUE(Files::WriteText(path, "one\n"));
    ASSERT_TRUE(Files::AppendText(path, "two\n"));
    EXPECT_EQ(Files::ReadText(path).value(), "one\ntwo\n");

    // Zero, 255 and a newline byte would expose text handling. The text on disk is 8 bytes long
    // and this only 5, so a write that did not truncate would leave 3 old bytes at the end.
    const std::vector<uint8_t> bytes{0, 255, 10, 0, 7};
    ASSERT_TRUE(Files::WriteBytes(path, bytes));  // truncates the text
    EXPECT_EQ(Files::ReadBytes(path).value(), bytes);
    EXPECT_TRUE(Files::IsFile(path));
    EXPECT_FALSE(Files::IsDirectory(path));
}

TEST(Files, FailuresNameThePath) {
    TempFolder dir;
    auto missing = Files::ReadText(dir / "missing.txt");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error().find(dir / "missing.txt"), std::string::npos) << missing.error();

    // WriteText does not create missing parent folders; the caller has to call CreateDirectories
    // first.
    FileStatus write = Files::WriteText(dir / "no/such/folder/x.txt", "x");
    EXPECT_FALSE(write);
    EXPECT_NE(write.error.find("no/such/folder/x.txt"), std::string::npos) << write.error;

    // On POSIX systems a folder can be opened for reading, so a successful open alone does not
    // prove that the path is a file.
    EXPECT_FALSE(Files::ReadBytes(dir.path())) << "a folder is not a file";
    EXPECT_TRUE(Files::Delete(dir / "missing.txt")) << "deleting what is not there is no failure";
}

TEST(Files, FoldersAndListing) {
    TempFolder dir;
    ASSERT_TRUE(Files::CreateDirectories(dir / "a/b/c"));
    EXPECT_TRUE(Files::CreateDirectories(dir / "a/b/c")) << "existing folder";
    ASSERT_TRUE(Files::WriteText(dir / "z.txt", "z"));
    ASSERT_TRUE(Files::WriteText(dir / "m.txt", "m"));
    ASSERT_TRUE(Files::WriteText(dir / "a/b/deep.txt", "d"));

    // The comparison fixes the order as well as the content: full paths, sorted by name, although
    // z.txt was written first. The subfolder a is left out.
    EXPECT_EQ(Files::ListFiles(dir.path()), (std::vector<std::string>{dir / "m.txt", dir / "z.txt"}));
    // With true the listing descends into subfolders, but still returns files only: a, a/b and the
    // empty a/b/c do not appear.
    EXPECT_EQ(Files::ListFiles(dir.path(), true),
              (std::vector<std::string>{dir / "a/b/deep.txt", dir / "m.txt", dir / "z.txt"}));
    // A missing folder gives an empty list, so callers cannot tell it from an empty one by the
    // result.
    EXPECT_TRUE(Files::ListFiles(dir / "nothing").empty());

    FileStatus blocked = Files::CreateDirectories(dir / "z.txt/sub");
    EXPECT_FALSE(blocked);
    EXPECT_NE(blocked.error.find("z.txt"), std::string::npos) << blocked.error;
}

TEST(Files, JoinAndParent) {
    EXPECT_EQ(Files::Join("/d", "f"), "/d/f");
    EXPECT_EQ(Files::Join("/d/", "/f"), "/d/f");
    // An empty first part adds no slash; otherwise the relative name f would turn into /f at the
    // root.
    EXPECT_EQ(Files::Join("", "f"), "f");
    EXPECT_EQ(Files::ParentOf("/d/e/f.txt"), "/d/e");
    EXPECT_EQ(Files::ParentOf("/f.txt"), "/");
    EXPECT_EQ(Files::ParentOf("f.txt"), ".");
}

TEST(Files, AtomicWriteReplaces) {
    TempFolder dir;
    const std::string path = dir / "record.json";
    ASSERT_TRUE(Files::WriteAtomic(path, "old"));
    ASSERT_TRUE(Files::WriteAtomic(path, "new"));
    EXPECT_EQ(Files::ReadText(path).value(), "new");
    EXPECT_EQ(Files::ListFiles(dir.path()), std::vector<std::string>{path}) << "no temporary file is left";
}

// One test case: the step at which WriteAtomic is cut short, and whether it fails there or acts as
// if the process had died.
struct Interruption {
    AtomicWriteStep step;
    FaultAction action;
};

class AtomicWriteInterrupted : public ::testing::TestWithParam<Interruption> {};

// Whichever step fails or "crashes", the target holds the old content in full; a clean failure
// also removes its temporary file.
TEST_P(AtomicWriteInterrupted, LeavesTheOldFile) {
    TempFolder dir;
    const std::string path = dir / "record.json";
    ASSERT_TRUE(Files::WriteAtomic(path, "the old content"));
    const Interruption cut = GetParam();
    // The callback answers Proceed for the other steps, so the work before the cut really happens.
    // The new text has 36 characters against 15, so a partly replaced file could not pass for the
    // old one.
    FileStatus status = Files::WriteAtomic(path, "the new content, longer than the old",
                                           [&](AtomicWriteStep s) { return s == cut.step ? cut.action : FaultAction::Proceed; });
    EXPECT_FALSE(status);
    EXPECT_EQ(Files::ReadText(path).value(), "the old content");
    // Only a failure can be expected to clean up; a process that dies gets no chance to remove its
    // temporary file.
    if (cut.action == FaultAction::Fail) {
        EXPECT_EQ(Files::ListFiles(dir.path()).size(), 1u);
    }
}

// Steps are listed by hand, so a new AtomicWriteStep is not covered until it is added here.
INSTANTIATE_TEST_SUITE_P(EveryStep, AtomicWriteInterrupted,
                         ::testing::Values(Interruption{AtomicWriteStep::CreateTemp, FaultAction::Fail},
                                           Interruption{AtomicWriteStep::WriteTemp, FaultAction::Fail},
                                           Interruption{AtomicWriteStep::WriteTemp, FaultAction::Crash},
                                           Interruption{AtomicWriteStep::SyncTemp, FaultAction::Fail},
                                           Interruption{AtomicWriteStep::SyncTemp, FaultAction::Crash},
                                           Interruption{AtomicWriteStep::Rename, FaultAction::Fail},
                                           Interruption{AtomicWriteStep::Rename, FaultAction::Crash}));

TEST(Files, AtomicWriteIntoMissingFolderFails) {
    TempFolder dir;
    FileStatus status = Files::WriteAtomic(dir / "none/record.json", "x");
    EXPECT_FALSE(status);
    EXPECT_NE(status.error.find("none/record.json"), std::string::npos) << status.error;
}

}  // namespace
}  // namespace eng
