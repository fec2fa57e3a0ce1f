// What the content check reads from a level file, on a small content folder: ideas, solution and
// every named piece of content that is gone, also inside the templates the level names; object
// paths are not content. And the playable entries of a level list.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "LevelFile.h"

namespace fs = std::filesystem;

namespace {

// Builds a small content folder on disk, then runs the level reader and the list reader on it and
// compares what they return. The constructor lays down one sprite, one sound and one template, and
// a test adds its own level or list files through Write before it reads. Paths handed to the
// readers are relative to the content root and carry no extension. The folder lives as long as the
// fixture object, so tests share no files.
class LevelFileTest : public ::testing::Test {
protected:
    LevelFileTest() {
        // The process id keeps parallel test processes apart, and the counter keeps apart the
        // fixtures made in one process: the names end in _0, then _1 and so on.
        static int serial = 0;
        root = fs::temp_directory_path() / ("sh_levelfile_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        Write("Sprites/UI/Ring.png", "");
        Write("Sounds/Hit.wav", "");
        // A template that exists but names a sprite that does not.
        Write("LevelItem/Drop.json", R"({"name": "Drop", "children": [{"name": "Inner"}],
            "components": [{"type": "SpriteRenderer", "fields": {"sprite": "Sprites/Water/Gone", "target": "Inner/X"}}]})");
    }
    ~LevelFileTest() override { fs::remove_all(root); }

    // The parent folders come first because std::ofstream does not create them. The stream is a
    // temporary, so the file is flushed and closed when the statement ends and can be read
    // straight after.
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    }

    fs::path root;
};

TEST_F(LevelFileTest, ReadsIdeasSolutionAndMissingContent) {
    // Drop.json and Ring.png exist, so neither name may be reported, yet the template must still
    // be opened to find its own missing sprite.
    Write("Levels/L.json", R"({"name": "L",
        "components": [{"type": "Level", "fields": {"headerText": "Fill it up/down", "soundName": "Hit"}},
                       {"type": "LevelSolution", "fields": {"drags": []}}],
        "children": [
          {"name": "Stage", "children": [
            {"name": "Tap", "components": [
              {"type": "LevelWater", "fields": {"template": "LevelItem/Drop", "itemRoot": "Stage/Tap/Drops"}},
              {"type": "LevelIdea", "fields": {"idea": "water fills the cup"}}]},
            {"name": "Cup", "components": [
              {"type": "SpriteRenderer", "fields": {"sprite": "Sprites/UI/Ring", "material": "Materials/Nope"}},
              {"type": "LevelClearTriggerCount", "fields": {"soundName": "Missing"}},
              {"type": "LevelIdea", "fields": {"idea": "the cup moves"}}]}]},
          {"prefab": "LevelItem/Wall", "name": "Wall"}]})");
    auto level = LevelFile::Read(root.string(), "Levels/L");
    ASSERT_TRUE(level.ok()) << level.error();
    EXPECT_EQ(level->path, "Levels/L");
    EXPECT_EQ(level->title, "Fill it up/down");
    EXPECT_EQ(level->ideas, (std::vector<std::string>{"water fills the cup", "the cup moves"}));
    EXPECT_TRUE(level->hasSolution);
    // Object paths ("Stage/Tap/Drops", the template's "Inner/X") and free text are not content.
    std::vector<std::string> missing = level->missing;
    // The order of the missing names is not part of the contract, so they are sorted before the
    // comparison. The ideas above are compared unsorted, in the order the file gives them.
    std::sort(missing.begin(), missing.end());
    // A sound is reported with its folder: "Missing" becomes "Sounds/Missing", while "Hit"
    // resolves to Sounds/Hit.wav and stays out. The wall is found through the "prefab" key rather
    // than a component field.
    EXPECT_EQ(missing,
              (std::vector<std::string>{"LevelItem/Wall", "Materials/Nope", "Sounds/Missing", "Sprites/Water/Gone"}));
}

TEST_F(LevelFileTest, FailsOnWhatIsNoLevel) {
    Write("Levels/Plain.json", R"({"name": "Plain", "components": [{"type": "LevelStage"}]})");
    Write("Levels/Broken.json", R"({"name": )");
    // Three ways to fail: valid JSON without a Level component, JSON cut off in the middle, and no
    // file at all.
    for (const char* path : {"Levels/Plain", "Levels/Broken", "Levels/Absent"}) {
        auto level = LevelFile::Read(root.string(), path);
        EXPECT_FALSE(level.ok()) << path;
        // The message must contain the last part of the path, such as "Plain", so that the reader
        // of a long report can tell which level failed.
        EXPECT_NE(level.error().find(fs::path(path).filename().string()), std::string::npos) << level.error();
    }
    // A Level component with no fields is enough to count as a level; ideas and solution are
    // optional for the reader.
    Write("Levels/Bare.json", R"({"name": "Bare", "components": [{"type": "Level"}]})");
    auto bare = LevelFile::Read(root.string(), "Levels/Bare");
    ASSERT_TRUE(bare.ok()) << bare.error();
    EXPECT_TRUE(bare->ideas.empty());
    EXPECT_FALSE(bare->hasSolution);
}

TEST_F(LevelFileTest, ListGivesItsPlayableEntriesOnce) {
    // Entry 0 is skipped and repeats collapse: C, A, B, A, C leaves A, B, A, C and then A, B, C. C
    // is still in the result because it appears again at the end.
    Write("LevelList/Main.json", R"({"name": "Main", "components": [{"type": "LevelList", "fields": {"levels":
        ["Levels/C", "Levels/A", "Levels/B", "Levels/A", "Levels/C"]}}]})");
    // With entry 0 skipped nothing is left here, and that is an error, not an empty list.
    Write("LevelList/One.json", R"({"name": "One", "components": [{"type": "LevelList", "fields": {"levels": ["Levels/A"]}}]})");
    auto levels = LevelsOfList(root.string(), "Main");
    ASSERT_TRUE(levels.ok()) << levels.error();
    EXPECT_EQ(*levels, (std::vector<std::string>{"Levels/A", "Levels/B", "Levels/C"}));
    EXPECT_FALSE(LevelsOfList(root.string(), "One").ok()) << "entry 0 is not played";
    EXPECT_FALSE(LevelsOfList(root.string(), "Gone").ok());
}

}  // namespace
