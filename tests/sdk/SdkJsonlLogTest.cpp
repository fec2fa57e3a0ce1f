// The JSON-lines report files: bounded on disk by rotation, and the analytics stand-in keeps only
// a bounded tail of its events in memory.
#include "sdk/SdkJsonlLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "sdk/AnalyticsStandIn.h"
#include "sdk/SdkTestSupport.h"

namespace {

std::string Line(int i) { return R"({"call":"LogEvent","n":)" + std::to_string(i) + R"(,"pad":"xxxxxxxxxxxxxxxxxxxx"})"; }

TEST(SdkJsonlLog, AFullFileIsRotatedKeepingOneOldGenerationOfWholeLines) {
    sdktest::TempFolder folder;
    const std::string file = folder.File("reports.jsonl");
    const size_t cap = 1000;
    std::vector<int> seen;
    {
        sdk::SdkJsonlLog log(file, cap);
        for (int i = 0; i < 200; ++i) log.WriteLine(Line(i));
    }
    for (const std::string& f : {file + ".1", file}) {
        ASSERT_TRUE(std::filesystem::exists(f)) << f;
        EXPECT_LE(std::filesystem::file_size(f), cap) << f;
        for (auto& j : sdktest::ReadJsonLines(f)) seen.push_back(j["n"].get<int>());
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 199);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], seen[i - 1] + 1);  // no line lost or torn between them

    // A new run appends to the existing file and goes on rotating from its size.
    sdk::SdkJsonlLog again(file, cap);
    for (int i = 200; i < 230; ++i) again.WriteLine(Line(i));
    EXPECT_LE(std::filesystem::file_size(file), cap);
    EXPECT_LE(std::filesystem::file_size(file + ".1"), cap);
    EXPECT_EQ(sdktest::ReadJsonLines(file).back()["n"], 229);
}

// A link planted at a report's path is not written through: one error names the path and the
// stand-in goes on without its file.
TEST(SdkJsonlLog, ALinkAtThePathIsRefusedOnceAndItsTargetStaysUnchanged) {
    sdktest::TempFolder folder;
    const std::string file = folder.File("analytics.jsonl"), target = folder.File("target");
    std::filesystem::create_directories(folder.path());
    { std::ofstream(target) << "precious\n"; }
    std::filesystem::create_symlink(target, file);
    std::vector<std::string> errors;
    auto c = eng::Log::messageReceived().Connect([&](const eng::LogMessage& m) {
        if (m.type == eng::LogType::Error) errors.push_back(m.condition);
    });
    sdk::SdkJsonlLog log(file);
    log.WriteLine(Line(1));
    log.WriteLine(Line(2));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file), std::string::npos) << errors[0];
    EXPECT_EQ(log.linesWritten(), 0);
    std::ifstream in(target);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "precious\n");
}

TEST(AnalyticsStandIn, KeepsABoundedTailOfEventsInMemory) {
    sdk::SdkDispatcher dispatcher;
    sdk::AnalyticsStandIn analytics{{}, dispatcher, "", [] { return 0.0; }};
    const size_t n = sdk::AnalyticsStandIn::kKeptEvents + 10;
    for (size_t i = 0; i < n; ++i)
        analytics.LogEvent("level_end", std::vector{sdk::AnalyticsParameter::Int("n", static_cast<int64_t>(i))});
    ASSERT_EQ(analytics.events().size(), sdk::AnalyticsStandIn::kKeptEvents);
    EXPECT_EQ(analytics.eventCount(), static_cast<int64_t>(n));
    EXPECT_EQ(std::get<int64_t>(analytics.events().back().parameters.at(0).value), static_cast<int64_t>(n - 1));
    EXPECT_EQ(std::get<int64_t>(analytics.events().front().parameters.at(0).value), 10);
}

}  // namespace
