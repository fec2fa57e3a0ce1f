/*
 * Checks how the folder for application data is chosen and when it comes into being. The default
 * is derived from the XDG setting and the home folder, and a path set by hand is made absolute.
 * Choosing a path leaves the disk untouched until Ensure() is called.
 */
#include "engine/platform/DataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TempFolder.h"
#include "engine/platform/Files.h"

namespace eng {
namespace {

TEST(DataFolder, DefaultFollowsXdg) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/xdg/data", "/home/u", "/xdg/data/springhand"},
        {"/xdg/data/", "/home/u", "/xdg/data/springhand"},
        {nullptr, "/home/u", "/home/u/.local/share/springhand"},
        {"", "/home/u", "/home/u/.local/share/springhand"},
        {"relative/xdg", "/home/u", "/home/u/.local/share/springhand"},  // XDG wants absolute paths
    };
    // The message replaces a null setting by a text, because a null char pointer must not be
    // streamed.
    for (const auto& c : cases)
        EXPECT_EQ(DataFolder::DefaultPath(c.xdg, c.home), c.expected) << (c.xdg ? c.xdg : "(unset)");
    EXPECT_FALSE(DataFolder::DefaultPath().empty());
}

TEST(DataFolder, SetPathIsAbsoluteAndEnsureCreates) {
    testing::TempFolder dir;
    DataFolder folder(dir / "a/b/");
    // The trailing slash is gone, so that joined paths do not get two.
    EXPECT_EQ(folder.path(), dir / "a/b");
    EXPECT_FALSE(Files::Exists(folder.path())) << "choosing a folder does not create it";
    ASSERT_TRUE(folder.Ensure());
    EXPECT_TRUE(Files::IsDirectory(folder.path()));
    EXPECT_EQ(folder.PathOf("SaveData/UserData/user_data.txt"), dir / "a/b/SaveData/UserData/user_data.txt");

    folder.SetPath("relative-data");
    // A relative path is resolved against the working directory.
    EXPECT_EQ(folder.path(), (std::filesystem::current_path() / "relative-data").string());
}

}  // namespace
}  // namespace eng
