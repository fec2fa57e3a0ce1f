#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "../platform/TempFolder.h"

namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct LogFileGuard {
    ~LogFileGuard() { eng::Log::SetFile(""); eng::Log::SetQuiet(false); }
};

}  // namespace

// A long run's log file moves aside as "<file>.1" when full: the file and its one old generation
// stay under the cap, hold whole lines only, and the newest line is in the file.
TEST(LogFile, RotatesAtItsCapKeepingOneOldGeneration) {
    eng::testing::TempFolder dir;
    LogFileGuard guard;
    const std::string path = dir / "run.log";
    { std::ofstream(path) << "Log\tfrom an earlier run\n"; }
    constexpr uint64_t kCap = 1000;
    eng::Log::SetQuiet(true);
    ASSERT_TRUE(eng::Log::SetFile(path, kCap));
    const std::string line(40, 'x');
    for (int i = 0; i < 200; ++i) eng::Log::Info(line + std::to_string(i));
    eng::Log::SetFile("");

    ASSERT_TRUE(std::filesystem::exists(path + ".1"));
    EXPECT_FALSE(std::filesystem::exists(path + ".2"));
    for (const auto& p : {path, path + ".1"}) {
        const std::string text = Read(p);
        EXPECT_LE(text.size(), kCap) << p;
        ASSERT_FALSE(text.empty()) << p;
        EXPECT_EQ(text.back(), '\n') << p;
        EXPECT_EQ(text.rfind("Log\t", 0), 0u) << p;  // starts at a whole line
    }
    const std::string now = Read(path);
    EXPECT_NE(now.find(line + "199\n"), std::string::npos);
    EXPECT_EQ(Read(path + ".1").find("from an earlier run"), std::string::npos);  // rotated away long ago
}

// Appending to an existing small file counts what is already there.
TEST(LogFile, CountsTheLinesAlreadyInTheFile) {
    eng::testing::TempFolder dir;
    LogFileGuard guard;
    const std::string path = dir / "run.log";
    { std::ofstream(path) << std::string(90, 'y') << "\n"; }
    eng::Log::SetQuiet(true);
    ASSERT_TRUE(eng::Log::SetFile(path, 100));
    eng::Log::Info("twenty bytes here");
    eng::Log::SetFile("");
    EXPECT_EQ(Read(path), "Log\ttwenty bytes here\n");
    EXPECT_EQ(Read(path + ".1").size(), 91u);
}
