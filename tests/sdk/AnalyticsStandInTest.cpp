/*
 * Checks a local analytics service that writes each call as a JSON line and keeps accepted events
 * and user properties in memory. Tests make calls on it, then compare three results: the lines
 * read back from the file, the in-memory records and the errors caught from the log. Items that
 * break a limit must be missing from the records, yet still leave a line and an error. Time comes
 * from a clock the tests control, and delayed answers arrive only when the dispatcher is ticked.
 */
#include "sdk/AnalyticsStandIn.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "sdk/SdkTestSupport.h"

using sdk::AnalyticsParameter;

namespace {

// The order of the members matters, since they are built from top to bottom: `analytics` takes the
// dispatcher and a path in the folder, and `logged` writes into `errors`.
struct AnalyticsStandInTest : ::testing::Test {
    sdktest::TempFolder folder;
    sdk::SdkDispatcher dispatcher;
    double now = 1700000000.25;  // 2023-11-14T22:13:20.250Z
    // The clock reads `now` at each call instead of copying it, so a test moves time on by
    // changing the field.
    sdk::AnalyticsStandIn analytics{{}, dispatcher, folder.File("analytics.jsonl"), [this] { return now; }};
    std::vector<std::string> errors;
    eng::Connection logged = eng::Log::messageReceived().Connect([this](const eng::LogMessage& m) {
        if (m.type == eng::LogType::Error) errors.push_back(m.condition);
    });

    // Reads the file again on each call, so a test can look at the lines after every step.
    std::vector<nlohmann::json> Lines() { return sdktest::ReadJsonLines(folder.File("analytics.jsonl")); }
};

TEST_F(AnalyticsStandInTest, WritesEachCallAsOneLineWithTheTime) {
    analytics.LogEvent("app_open");
    // Two seconds later the second line must show 22.250 instead of 20.250, so the time is taken
    // per call and not once at the start.
    now += 2.0;
    std::vector<AnalyticsParameter> params = {AnalyticsParameter::Int("count", 3),
                                              AnalyticsParameter::Float("level_time", 3.5),
                                              AnalyticsParameter::Text("arg", "x")};
    analytics.LogEvent("level_end", params);
    analytics.SetUserProperty("test_group_0", "on");

    auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["call"], "LogEvent");
    EXPECT_EQ(lines[0]["name"], "app_open");
    EXPECT_EQ(lines[0]["time"], "2023-11-14T22:13:20.250Z");
    EXPECT_EQ(lines[1]["time"], "2023-11-14T22:13:22.250Z");
    EXPECT_EQ(lines[1]["parameters"], nlohmann::json({{"count", 3}, {"level_time", 3.5}, {"arg", "x"}}));
    EXPECT_EQ(lines[2]["call"], "SetUserProperty");
    EXPECT_EQ(lines[2]["value"], "on");
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(analytics.userProperties().at("test_group_0"), "on");
}

TEST_F(AnalyticsStandInTest, DependencyCheckAnswersLaterWithTheConfiguredStatus) {
    // The settings are changed after construction, so the answer has to use their state at or
    // after the check, not the defaults the object was built with.
    analytics.settings().dependencyStatus = sdk::DependencyStatus::UnavailableUpdating;
    std::optional<sdk::DependencyStatus> got;
    analytics.CheckAndFixDependenciesAsync([&](sdk::DependencyStatus s) { got = s; });
    dispatcher.Tick();
    dispatcher.Tick();
    // Two ticks must not be enough. The third brings the answer, which also proves that the
    // callback does not run inside the call itself.
    EXPECT_FALSE(got);  // three frames by default
    dispatcher.Tick();
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, sdk::DependencyStatus::UnavailableUpdating);
    EXPECT_EQ(Lines().at(0)["status"], "UnavailableUpdating");
}

// Each violation of the service's limits drops the item, logs an error and is noted in the line.
TEST_F(AnalyticsStandInTest, EventNameViolationsDropTheEvent) {
    // In order: an empty name, one character over the limit of 40, a leading digit, a character
    // that is not allowed, and three reserved prefixes.
    for (std::string name : {std::string(""), std::string(41, 'e'), std::string("9lives"), std::string("bad-name"),
                             std::string("firebase_x"), std::string("google_x"), std::string("ga_x")}) {
        // Cleared for each name, so the count of one below belongs to that name alone.
        errors.clear();
        analytics.LogEvent(name);
        EXPECT_EQ(errors.size(), 1u) << name;
        EXPECT_EQ(Lines().back()["dropped"], true) << name;
    }
    // Dropped events are written to the file but do not enter events(), so the list is still empty
    // after seven attempts.
    EXPECT_TRUE(analytics.events().empty());
    // Exactly 40 characters is still accepted, which together with the 41 above fixes the limit
    // from both sides.
    analytics.LogEvent(std::string(40, 'e'));
    EXPECT_EQ(analytics.events().size(), 1u);
}

TEST_F(AnalyticsStandInTest, ParameterViolationsDropOnlyThatParameter) {
    std::vector<AnalyticsParameter> params = {
        AnalyticsParameter::Text("ok_text", std::string(100, 't')),
        AnalyticsParameter::Text("long_text", std::string(101, 't')),
        AnalyticsParameter::Int(std::string(41, 'p'), 1),
        AnalyticsParameter::Int("ga_reserved", 1),
        AnalyticsParameter::Int("", 1),
        AnalyticsParameter::Float("kept", 0.5),
    };
    analytics.LogEvent("ze_test", params);
    ASSERT_EQ(analytics.events().size(), 1u);
    auto& kept = analytics.events()[0].parameters;
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].name, "ok_text");
    EXPECT_EQ(kept[1].name, "kept");
    // One error for each dropped parameter: the text of 101, the name of 41, the reserved prefix
    // and the empty name. The text of exactly 100 passes, and the event itself is kept.
    EXPECT_EQ(errors.size(), 4u);
    EXPECT_EQ(Lines().back()["errors"].size(), 4u);
}

TEST_F(AnalyticsStandInTest, TextLimitCountsUtf16UnitsNotBytes) {
    std::string hundredKana;
    // Counted in bytes, this text would be 300 long and go over the limit of 100. In UTF-16 each
    // character is one unit, so it fits exactly.
    for (int i = 0; i < 100; ++i) hundredKana += "\xE3\x81\x82";  // 300 bytes, 100 units
    std::vector<AnalyticsParameter> params = {AnalyticsParameter::Text("message", hundredKana)};
    analytics.LogEvent("ze_exception", params);
    EXPECT_EQ(analytics.events().at(0).parameters.size(), 1u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(AnalyticsStandInTest, ParametersPastTwentyFiveAreDropped) {
    std::vector<AnalyticsParameter> params;
    // Names p0 to p26 make 27 parameters, two too many. The first 25 stay in their order, so p24
    // is the last one kept.
    for (int i = 0; i < 27; ++i) params.push_back(AnalyticsParameter::Int("p" + std::to_string(i), i));
    analytics.LogEvent("ze_many", params);
    auto& kept = analytics.events().at(0).parameters;
    ASSERT_EQ(kept.size(), 25u);
    EXPECT_EQ(kept.back().name, "p24");
    // The two surplus parameters are reported together in one error, unlike other violations,
    // which log one each.
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(AnalyticsStandInTest, UserPropertyViolationsDropTheProperty) {
    // Both lengths are the longest allowed, 24 for the name and 36 for the value; the calls below
    // go one over each.
    analytics.SetUserProperty(std::string(24, 'u'), std::string(36, 'v'));
    EXPECT_TRUE(errors.empty());
    analytics.SetUserProperty(std::string(25, 'u'), "v");
    analytics.SetUserProperty("too_long_value", std::string(37, 'v'));
    analytics.SetUserProperty("firebase_group", "v");
    EXPECT_EQ(errors.size(), 3u);
    // Only the first property is stored; the three rejected ones leave no entry behind.
    EXPECT_EQ(analytics.userProperties().size(), 1u);
    EXPECT_EQ(Lines().back()["dropped"], true);
}

TEST(AnalyticsStandInFile, UnwritableFileIsLoggedOnceAndCallsGoOn) {
    sdktest::TempFolder folder;
    // A plain file takes the place where the path below needs a folder, so opening the output
    // fails whatever the user's rights are.
    sdktest::WriteText(folder.File("blocker"), "a file, not a folder");
    sdk::SdkDispatcher d;
    sdk::AnalyticsStandIn analytics({}, d, folder.File("blocker/analytics.jsonl"), [] { return 0.0; });
    int errors = 0;
    auto c = eng::Log::messageReceived().Connect([&](const eng::LogMessage& m) {
        if (m.type == eng::LogType::Error) {
            ++errors;
            EXPECT_NE(m.condition.find("blocker"), std::string::npos) << m.condition;
        }
    });
    analytics.LogEvent("a");
    analytics.LogEvent("b");
    // Both calls fail to write, but only one error is logged, so a broken path does not fill the
    // log.
    EXPECT_EQ(errors, 1);
    // The in-memory record does not depend on the file and holds both events.
    EXPECT_EQ(analytics.events().size(), 2u);
}

}  // namespace
