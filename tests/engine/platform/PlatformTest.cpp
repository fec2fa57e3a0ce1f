/*
 * Checks Platform as a system added to an Engine: its options, data folder, preferences, network
 * state, URL opening and background file work. The fixture replaces the network probe and the URL
 * launcher with local functions, so its tests need neither a network nor a browser. File
 * completions wait for Engine::Frame, while destroying the engine saves changed preferences and
 * finishes pending writes.
 */
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "engine/platform/Files.h"

namespace eng {
namespace {

class PlatformTest : public ::testing::Test {
protected:
    // Declared before engine so that it is destroyed after it: Platform still writes files while
    // the engine goes down and needs the folder to exist.
    testing::TempFolder dir;
    Engine engine;
    std::vector<std::string> opened;

    Platform& AddPlatform(bool offline = false) {
        PlatformOptions o;
        o.dataDir = dir / "data";
        o.dpi = 320.0f;
        o.developmentBuild = true;
        o.offline = offline;
        o.reachabilityProbe = [] { return Reachability::ReachableViaLocalAreaNetwork; };
        o.urlSpawner = [this](const std::vector<std::string>& argv) {
            // The URL is the second argument, after the program; at() throws if it is missing.
            opened.push_back(argv.at(1));
            return true;
        };
        return engine.AddSystem<Platform>(engine, std::move(o));
    }
};

TEST_F(PlatformTest, ReachableThroughTheEngineWithItsOptions) {
    EXPECT_EQ(engine.GetSystem<Platform>(), nullptr);
    Platform& p = AddPlatform(true);
    EXPECT_EQ(engine.GetSystem<Platform>(), &p);
    EXPECT_EQ(p.dataFolder().path(), dir / "data");
    EXPECT_EQ(p.DataPath("analytics.jsonl"), dir / "data/analytics.jsonl");
    EXPECT_EQ(p.info().Dpi(), 320.0f);
    EXPECT_TRUE(p.info().developmentBuild);
    EXPECT_FALSE(p.network().IsReachable()) << "--offline";
    // The probe reports a local network throughout, so only the forced state changes the answer.
    p.network().ToggleForcedOffline();
    EXPECT_TRUE(p.network().IsReachable());
    EXPECT_TRUE(p.OpenURL("https://example.com"));
    // Plain http is refused before the launcher runs, so opened holds just the https address.
    EXPECT_FALSE(p.OpenURL("http://example.com"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com"});
}

TEST_F(PlatformTest, PreferencesLiveInTheDataFolder) {
    Platform& p = AddPlatform();
    p.prefs().SetString("Zelto.HyperCasual.SystemService.SaveData", "{}");
    ASSERT_TRUE(p.prefs().Flush());
    EXPECT_EQ(p.prefs().path(), dir / "data/prefs.json");
    EXPECT_TRUE(Files::IsFile(dir / "data/prefs.json"));
}

TEST_F(PlatformTest, FileCompletionsAreDeliveredByTheFrame) {
    Platform& p = AddPlatform();
    ASSERT_TRUE(p.dataFolder().Ensure());
    // No frame has the number -1, so it marks a completion that has not arrived yet.
    int64_t deliveredInFrame = -1;
    p.files().WriteText(p.DataPath("SaveData.txt"), "x", [&](const FileStatus& s) {
        EXPECT_TRUE(s) << s.error;
        deliveredInFrame = engine.frameCount();
    });
    // Waits for the write itself but does not run the callback. Without it the write might still
    // be going during Frame, and the result would depend on timing.
    p.files().WaitIdle();
    EXPECT_EQ(deliveredInFrame, -1);
    engine.Frame();
    EXPECT_EQ(deliveredInFrame, 1);
}

TEST(Platform, DestroyingFlushesChangedPreferencesAndFinishesWrites) {
    testing::TempFolder dir;
    {
        Engine engine;
        PlatformOptions o;
        o.dataDir = dir.path();
        Platform& p = engine.AddSystem<Platform>(engine, std::move(o));
        p.prefs().SetInt("level", 12);
        p.files().WriteText(dir / "late.txt", "written", {});
    }
    EXPECT_EQ(Files::ReadText(dir / "late.txt").value(), "written");
    // A fresh store has to read the value from disk, so it proves that the engine's end saved it
    // without a Flush call.
    PreferencesStore back(dir / "prefs.json");
    back.Load();
    EXPECT_EQ(back.GetInt("level"), 12);
}

}  // namespace
}  // namespace eng
