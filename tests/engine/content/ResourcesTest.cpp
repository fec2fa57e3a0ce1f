/*
 * Exercises loading of typed content by path: how extensions are tried, what is cached and
 * released, and which paths are refused. Most tests use a fixture that registers a small text
 * loader, so a Note and a Prefab can be requested from the same content folder. The last two tests
 * build their own engine, one to see the default root and one to use a temporary folder with
 * symbolic links. Loaded objects are shared pointers, so equality between two results means the
 * same cached object.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "engine/content/Prefab.h"
#include "engine/platform/TempFolder.h"

using namespace content_test;

namespace {
struct Note : eng::Resource {
    std::string text;
};

// Only the first line becomes the text. Null is returned both for a file that cannot be opened and
// for one the loader refuses, while an empty file still gives a Note with empty text.
std::shared_ptr<Note> ReadNote(const eng::ResourceFile& f) {
    std::ifstream in(f.file);
    if (!in) return nullptr;
    auto n = std::make_shared<Note>();
    std::getline(in, n->text);
    if (n->text == "not a note") return nullptr;  // a loader that refuses a file
    return n;
}

class ResourcesTest : public ContentFixture {
protected:
    void SetUp() override { resources.RegisterLoader<Note>({"txt"}, &ReadNote); }
};
}  // namespace

TEST_F(ResourcesTest, TheRootIsTheOneGiven) {
    EXPECT_EQ(resources.root(), DataContent());
}

TEST_F(ResourcesTest, LoadTriesEachExtensionAndCaches) {
    auto a = resources.Load<Note>("Notes/a");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->text, "first note");
    EXPECT_EQ(a->path(), "Notes/a");
    EXPECT_EQ(a->filePath(), DataContent() + "/Notes/a.txt");
    EXPECT_EQ(resources.Load<Note>("Notes/a"), a);
    EXPECT_EQ(resources.Load<Note>("Notes/a.txt"), a) << "the same file is one cache entry";
}

TEST_F(ResourcesTest, TypesWithTheSameExtensionAreSeparate) {
    EXPECT_TRUE(resources.Load<eng::Prefab>("Prefabs/Wall"));
    // Prefabs/Wall has just been loaded as a Prefab, yet asking for a Note must not return that
    // entry: the requested type is part of the lookup.
    EXPECT_FALSE(resources.Load<Note>("Prefabs/Wall")) << "no Wall.txt";
}

TEST_F(ResourcesTest, MissingIsSilentButABadPathIsAnError) {
    LogCapture log;
    EXPECT_FALSE(resources.Load<Note>("Notes/none"));
    EXPECT_FALSE(resources.Exists<Note>("Notes/none"));
    EXPECT_TRUE(resources.Exists<Note>("Notes/b"));
    EXPECT_TRUE(log.Errors().empty()) << log.AllErrors();
    // A missing file gives a plain null, but a path that climbs with ".." is also reported, quoted
    // exactly as the caller gave it.
    EXPECT_FALSE(resources.Load<Note>("../content/Notes/a"));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("\"../content/Notes/a\""), std::string::npos) << log.Errors()[0];
}

TEST_F(ResourcesTest, LoadsReturnsAFolderInPathOrderSkippingFailures) {
    std::vector<std::string> paths;
    // Each entry is used without a null check, so a file that fails to load has to be left out of
    // the list rather than appear as null.
    for (auto& n : resources.Loads<Note>("Notes")) paths.push_back(n->path());
    EXPECT_EQ(paths, (std::vector<std::string>{"Notes/a", "Notes/b"}));
    std::vector<std::string> prefabs;
    for (auto& p : resources.Loads<eng::Prefab>("Prefabs/")) prefabs.push_back(p->path());
    EXPECT_NE(std::find(prefabs.begin(), prefabs.end(), "Prefabs/Sub/Leaf"), prefabs.end()) << "subfolders too";
    EXPECT_TRUE(std::is_sorted(prefabs.begin(), prefabs.end()));
}

TEST_F(ResourcesTest, FailedLoadsAreNotCached) {
    resources.RegisterLoader<Note>({".md"}, &ReadNote);
    EXPECT_FALSE(resources.Load<Note>("Notes/c"));
    // A null result must not take up a cache entry, otherwise the failure would be remembered.
    EXPECT_EQ(resources.cachedCount(), 0u);
}

TEST_F(ResourcesTest, UnloadAndUnloadUnused) {
    auto a = resources.Load<Note>("Notes/a");
    // The result is dropped at once, which leaves the cache as the only holder of b. UnloadUnused
    // therefore removes 1 of the 2 entries and keeps a, which the local variable still holds.
    resources.Load<Note>("Notes/b");
    EXPECT_EQ(resources.cachedCount(), 2u);
    EXPECT_EQ(resources.UnloadUnused(), 1u) << "b is held by nobody";
    EXPECT_EQ(resources.cachedCount(), 1u);
    // Unlike UnloadUnused, this removes the entry even though it is still held.
    resources.Unload("Notes/a");
    EXPECT_EQ(resources.cachedCount(), 0u);
    EXPECT_EQ(a->text, "first note") << "holders keep their copy";
    // Since a is still alive, a newly loaded object cannot share its address, so the pointer
    // comparison is reliable.
    EXPECT_NE(resources.Load<Note>("Notes/a"), a) << "a fresh load after Unload";
}

TEST(ResourcesDefaults, TheDefaultRootIsTheSourceContentFolder) {
    eng::Engine engine;
    auto& res = engine.AddSystem<eng::Resources>(engine);
    EXPECT_EQ(res.root(), std::string(SH_SOURCE_CONTENT_DIR));
    EXPECT_EQ(engine.GetSystem<eng::Resources>(), &res);
}

// Links inside the content folder may point within it, never out of it: a link to a file or a
// folder outside is refused with an error naming it, for single loads and folder loads alike.
TEST(ResourcesLinks, LinksOutOfTheContentFolderAreNotFollowed) {
    namespace fs = std::filesystem;
    eng::testing::TempFolder tmp;
    fs::create_directories(tmp / "content/Notes");
    fs::create_directories(tmp / "outside/Dir");
    auto write = [](const std::string& file, const char* text) { std::ofstream(file) << text; };
    write(tmp / "content/Notes/a.txt", "inside");
    write(tmp / "outside/secret.txt", "secret");
    write(tmp / "outside/Dir/more.txt", "more secret");
    fs::create_symlink(tmp / "outside/secret.txt", tmp / "content/Notes/secret.txt");
    fs::create_symlink(tmp / "outside/Dir", tmp / "content/Notes/Dir");
    fs::create_symlink(tmp / "content/Notes/a.txt", tmp / "content/Notes/alias.txt");

    eng::Engine engine;
    auto& res = engine.AddSystem<eng::Resources>(engine, tmp / "content");
    res.RegisterLoader<Note>({"txt"}, &ReadNote);
    LogCapture log;
    EXPECT_FALSE(res.Load<Note>("Notes/secret"));
    EXPECT_FALSE(res.Load<Note>("Notes/Dir/more"));
    // One error for the linked file and one for the file reached through the linked folder. The
    // count is taken before the folder load below, which may log its own.
    ASSERT_EQ(log.Errors().size(), 2u) << log.AllErrors();
    EXPECT_NE(log.Errors()[0].find("Notes/secret.txt"), std::string::npos) << log.Errors()[0];
    EXPECT_NE(log.Errors()[0].find("outside the content folder"), std::string::npos) << log.Errors()[0];
    auto alias = res.Load<Note>("Notes/alias");
    ASSERT_TRUE(alias);
    EXPECT_EQ(alias->text, "inside");
    std::vector<std::string> texts;
    for (auto& n : res.Loads<Note>("Notes")) texts.push_back(n->text);
    // The two entries are a.txt and alias.txt. The alias is followed because its target lies
    // inside the content folder, and it counts as an entry of its own.
    EXPECT_EQ(texts, (std::vector<std::string>{"inside", "inside"}));
}
