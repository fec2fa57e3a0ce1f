/*
 * Checks a local attribution service that answers through callbacks after a number of dispatcher
 * ticks and writes its calls to a JSON lines file. Tests tick the dispatcher by hand and look just
 * before and at the frame an answer is due. They also hold it to two promises: the app token never
 * reaches the file, and an answer still waiting when the object is destroyed does nothing.
 */
#include "sdk/AttributionStandIn.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "sdk/SdkTestSupport.h"

namespace {

struct AttributionStandInTest : ::testing::Test {
    sdktest::TempFolder folder;
    sdk::SdkDispatcher dispatcher;
    // Filled in by a lambda because the member must be complete before `attribution`, declared
    // further down, is built from it.
    sdk::AttributionSettings settings = [] {
        sdk::AttributionSettings s;
        s.attributionDelayFrames = 5;
        s.adId = "device-1";
        s.attribution.network = "Unity Ads";
        s.attribution.costAmount = 0.12;
        return s;
    }();
    // The clock stands still at 60 seconds after the Unix epoch, which is why the lines carry the
    // time 00:01:00 of 1 January 1970.
    sdk::AttributionStandIn attribution{settings, dispatcher, folder.File("attribution.jsonl"), [] { return 60.0; }};

    std::vector<nlohmann::json> Lines() { return sdktest::ReadJsonLines(folder.File("attribution.jsonl")); }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) dispatcher.Tick();
    }
};

TEST_F(AttributionStandInTest, AdIdIsAnsweredAFewFramesLater) {
    std::string id;
    attribution.GetAdId([&](const std::string& v) { id = v; });
    dispatcher.Tick();
    // One tick is too early and the second delivers, so callers must not expect the id when
    // GetAdId returns.
    EXPECT_EQ(id, "");
    dispatcher.Tick();
    EXPECT_EQ(id, "device-1");
}

TEST_F(AttributionStandInTest, StartReportsTheConfiguredAttributionButNeverTheAppToken) {
    std::optional<sdk::AttributionData> got;
    sdk::AttributionConfig config;
    // An unusual text that would not turn up in the file by chance, which makes the search at the
    // end meaningful.
    config.appToken = "secret0token";
    config.onAttributionChanged = [&](const sdk::AttributionData& a) { got = a; };
    attribution.Start(config);
    // The delay is set to 5 frames: nothing after four ticks, the answer on the fifth.
    Ticks(4);
    EXPECT_FALSE(got);
    Ticks(1);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->network, "Unity Ads");
    EXPECT_EQ(got->costAmount, 0.12);

    auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["call"], "Start");
    // The line records only that a token was set, not its value.
    EXPECT_EQ(lines[0]["appTokenSet"], true);
    EXPECT_EQ(lines[0]["time"], "1970-01-01T00:01:00.000Z");
    EXPECT_EQ(lines[1]["call"], "AttributionChanged");
    // The file is searched as raw text rather than parsed JSON, so the token would be found under
    // any key and in any line.
    std::ifstream in(folder.File("attribution.jsonl"));
    std::stringstream all;
    all << in.rdbuf();
    EXPECT_EQ(all.str().find("secret0token"), std::string::npos);
}

TEST_F(AttributionStandInTest, FirstSessionDelayHoldsTheAttributionBack) {
    int calls = 0;
    sdk::AttributionConfig config;
    config.appToken = "secret0token";
    config.firstSessionDelay = true;
    config.onAttributionChanged = [&](const sdk::AttributionData&) { ++calls; };
    attribution.Start(config);
    // Four times the normal delay of 5 ticks, so silence here is due to the hold and not to an
    // answer still on its way.
    Ticks(20);
    EXPECT_EQ(calls, 0);
    attribution.EndFirstSessionDelay();
    // The full delay is allowed after the hold ends, and within these five ticks the attribution
    // arrives.
    Ticks(5);
    EXPECT_EQ(calls, 1);
    // Ending the delay again must not report a second time, so the count stays at one through 20
    // more ticks.
    attribution.EndFirstSessionDelay();
    Ticks(20);
    EXPECT_EQ(calls, 1);
}

TEST_F(AttributionStandInTest, TracksEventsAndRevenueInTheFile) {
    sdk::AttributionEvent e("abc123");
    e.AddCallbackParameter("event_name", "level_start");
    e.AddCallbackParameter("adid", "device-1");
    attribution.TrackEvent(e);
    attribution.TrackAdRevenue({"applovin_max_sdk", 0.0, "USD", "AppLovin", "fa4e00000000a001", "inter"});
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["token"], "abc123");
    // The parameters are written as an array of pairs, which keeps the order they were added in. A
    // JSON object compared here would not show that order.
    EXPECT_EQ(lines[0]["callbackParameters"],
              nlohmann::json::parse(R"([["event_name","level_start"],["adid","device-1"]])"));
    EXPECT_EQ(lines[1]["source"], "applovin_max_sdk");
    // Revenue of zero is still recorded and is not treated as missing.
    EXPECT_EQ(lines[1]["revenue"], 0.0);
    EXPECT_EQ(attribution.adRevenues().size(), 1u);
}

TEST(AttributionStandInLife, AnswersAfterTheStandInIsGoneDoNothing) {
    sdk::SdkDispatcher d;
    int calls = 0;
    {
        sdk::AttributionSettings s;
        s.attributionDelayFrames = 1;
        sdk::AttributionStandIn a(s, d, "", [] { return 0.0; });
        sdk::AttributionConfig config;
        config.appToken = "t";
        config.onAttributionChanged = [&](const sdk::AttributionData&) { ++calls; };
        // With a delay of one frame the answer is due on the first tick, but the block ends before
        // that and destroys `a`. The dispatcher lives on outside it.
        a.Start(config);
    }
    // The tick runs after the object is gone. Whatever is still queued must notice that and leave
    // the callback alone.
    d.Tick();
    EXPECT_EQ(calls, 0);
}

}  // namespace
