/*
 * Checks which content paths are accepted, how refusals are worded and how extensions are split
 * off.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentPath.h"

using eng::ContentPath::Check;

TEST(ContentPath, AcceptsPlainRelativePaths) {
    // The last path has two dots inside a name, which is allowed; they are refused as a whole
    // component.
    for (const char* p : {"Levels/Level_001", "LevelList/2023-04-10-1", "a.json", "Zelto/Prefabs/FpsView", "x..y/z"})
        EXPECT_TRUE(Check(p)) << p;
}

TEST(ContentPath, RefusesPathsThatCouldLeaveTheRoot) {
    struct Case {
        const char* path;
        const char* why;
    };
    for (const Case& c : {Case{"", "empty"}, Case{"/etc/passwd", "absolute"}, Case{"C:/x", "drive"},
                          Case{"../secret", ".."}, Case{"Levels/../../x", ".."}, Case{"Levels\\A", "backslash"},
                          Case{"a//b", "empty component"}, Case{"a/b/", "empty component"}, Case{"a/\n", "control"}}) {
        // The reason is matched as a substring, so the wording around it may change, but the
        // message must also quote the path.
        std::string err = Check(c.path).error;
        EXPECT_NE(err.find(c.why), std::string::npos) << c.path << " -> " << err;
        EXPECT_NE(err.find(std::string("\"") + c.path + "\""), std::string::npos) << "names the path: " << err;
    }
}

TEST(ContentPath, FoldersMayBeEmptyOrEndInASlash) {
    // The second argument permits the empty path and a trailing slash, both refused without it,
    // but not climbing out.
    EXPECT_TRUE(Check("", true));
    EXPECT_TRUE(Check("Levels/", true));
    EXPECT_FALSE(Check("../", true));
}

TEST(ContentPath, Extensions) {
    EXPECT_EQ(eng::ContentPath::Extension("Levels/A.json"), ".json");
    // A dot in a folder name or at the start of a file name does not begin an extension.
    EXPECT_EQ(eng::ContentPath::Extension("Lev.els/A"), "");
    EXPECT_EQ(eng::ContentPath::Extension("Levels/.hidden"), "");
    EXPECT_EQ(eng::ContentPath::WithoutExtension("Levels/A.json"), "Levels/A");
}
