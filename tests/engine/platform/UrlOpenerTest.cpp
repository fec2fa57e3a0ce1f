/*
 * Checks which URLs UrlOpener accepts and how it hands them to a browser. The fixture replaces the
 * spawner with one that records the argument list, so accepted URLs can be inspected without
 * starting anything. The last test runs a real program through SpawnDetached.
 */
#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "TempFolder.h"

namespace eng {
namespace {

using testing::LogErrors;

class UrlOpenerTest : public ::testing::Test {
protected:
    std::vector<std::vector<std::string>> spawned;
    bool spawnWorks = true;
    // Reads spawnWorks at each call, so a test can make spawning fail after the opener has been
    // built.
    UrlOpener opener{[this](const std::vector<std::string>& argv) {
        spawned.push_back(argv);
        return spawnWorks;
    }};
};

TEST_F(UrlOpenerTest, OnlyHttpsIsOpened) {
    for (const char* url : {"http://example.com", "ftp://example.com", "file:///etc/passwd", "javascript:alert(1)",
                            "https://", "", " https://example.com", "-https://x", "httpsx://example.com"}) {
        LogErrors errors;
        EXPECT_FALSE(opener.Open(url)) << url;
        ASSERT_EQ(errors.lines.size(), 1u) << url;
        EXPECT_NE(errors.lines[0].find("only https://"), std::string::npos) << errors.lines[0];
    }
    EXPECT_FALSE(opener.Open(std::string_view("https://a\0b", 11))) << "a NUL would cut the argument";
    EXPECT_TRUE(spawned.empty());

    EXPECT_TRUE(opener.Open("https://play.google.com/store/apps/details?id=x&hl=en"));
    EXPECT_TRUE(opener.Open("HTTPS://EXAMPLE.COM"));
    EXPECT_EQ(spawned.size(), 2u);
}

TEST_F(UrlOpenerTest, ShellCharactersStayInOneArgument) {
    const std::string url = "https://x; rm -rf / $(reboot) `id` | cat \"'";
    ASSERT_TRUE(opener.Open(url));
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", url}));
    EXPECT_EQ(UrlOpener::BrowserArgv(url), spawned[0]);
}

TEST_F(UrlOpenerTest, BrowserThatCannotStartIsAnError) {
    spawnWorks = false;
    LogErrors errors;
    EXPECT_FALSE(opener.Open("https://example.com"));
    EXPECT_EQ(errors.lines.size(), 1u);
}

TEST(UrlOpener, SpawnRunsTheProgramWithoutAShell) {
    testing::TempFolder dir;
    // "touch" makes a file named exactly like its argument; through a shell this would be two files.
    const std::string target = dir / "a;b";
    ASSERT_TRUE(UrlOpener::SpawnDetached({"touch", target}));
    // SpawnDetached does not wait for the program to end, so poll for its file for up to 200 times
    // 10 ms, about 2 seconds.
    for (int i = 0; i < 200 && !std::filesystem::exists(target); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(target));
    EXPECT_FALSE(std::filesystem::exists(dir / "a"));
    // A program that cannot be started is reported to the caller, even though the child runs
    // detached.
    EXPECT_FALSE(UrlOpener::SpawnDetached({"/nonexistent/program"}));
}

}  // namespace
}  // namespace eng
