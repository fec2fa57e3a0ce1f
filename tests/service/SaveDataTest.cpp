// The hub's record: its stored form, reading with absent keys and wrong kinds, and the repairs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "service/SaveData.h"

using Zelto::HyperCasual::SaveData;

TEST(SaveData, FreshRecordAndItsStoredFormInFieldOrder) {
    SaveData d(250.0f);
    EXPECT_TRUE(d.vibrationEnabled);
    EXPECT_TRUE(d.soundEnabled);
    EXPECT_EQ(d.msaa, 1);
    EXPECT_FLOAT_EQ(d.urpDpi, 250.0f);
    EXPECT_FALSE(d.testGroupAssigned);

    d.totalPlayTime = 12.5;
    d.testGroupValues = {"levelList_2023-04-10-1", ""};
    // Has no short exact decimal form, so writing too few digits would show up when it is read
    // back.
    d.urpDpi = 333.33334f;
    d.firstOpenTime = "12/22/2026 9:01:56 PM";
    // ordered_json keeps the keys as they stand in the text; the plain json type would sort them
    // and hide a changed field order.
    auto j = nlohmann::ordered_json::parse(d.ToJson());
    std::vector<std::string> keys;
    for (auto& [k, v] : j.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"totalPlayTime", "vibrationEnabled", "soundEnabled", "testGroupAssigned",
                                              "reviewRequested", "testGroupValues", "urpDpi", "msaa",
                                              "interstitialCount", "rewardedCount", "bannerCount", "firstOpenTime",
                                              "userData"}));

    auto back = SaveData::FromJson(d.ToJson());
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_TRUE(back->readProblems.empty());
    // Comparing the stored forms covers the whole record at once, including the fields that have
    // no check of their own here.
    EXPECT_EQ(back->ToJson(), d.ToJson());
    EXPECT_EQ(back->urpDpi, 333.33334f);  // a float reads back exactly
}

TEST(SaveData, AbsentKeysReadAsZeroThenTheRepairFillsMsaaAndDpi) {
    auto r = SaveData::FromJson(R"({"msaa": 0, "urpDpi": 0, "totalPlayTime": 7})");
    ASSERT_TRUE(r.ok()) << r.error();
    SaveData& d = *r;
    EXPECT_FALSE(d.vibrationEnabled);  // absent: its zero value, not the fresh record's
    EXPECT_EQ(d.msaa, 0);
    EXPECT_EQ(d.urpDpi, 0.0f);
    // Verify changes the record in place and returns its reports. Zero in these two fields means
    // "not set" and is filled in silently, unlike the negative values further down, which are
    // reported.
    EXPECT_TRUE(d.Verify(250.0f).empty());  // the two documented repairs are not damage reports
    EXPECT_EQ(d.msaa, 1);
    EXPECT_FLOAT_EQ(d.urpDpi, 250.0f);
    EXPECT_EQ(d.totalPlayTime, 7.0);
}

TEST(SaveData, TextThatIsNoRecord) {
    // Blank text and damaged text both fail to read, but they can be told apart: "empty" is the
    // error for blank text and for nothing else in this table. Valid JSON that is not an object,
    // such as null or 42, counts as damaged, and a cut-off object yields no partial record.
    struct Case {
        const char* text;
        bool blank;
    } cases[] = {{"", true}, {"  \n", true}, {"{\"totalPlayTime\": 3", false}, {"[1, 2]", false}, {"null", false}, {"42", false}};
    for (auto& c : cases) {
        auto r = SaveData::FromJson(c.text);
        EXPECT_FALSE(r.ok()) << c.text;
        EXPECT_EQ(SaveData::IsBlank(c.text), c.blank) << c.text;
        EXPECT_EQ(r.error() == "empty", c.blank) << c.text << ": " << r.error();
    }
}

TEST(SaveData, WrongKindsKeepTheRestOfTheRecord) {
    // In the list, the 7 is a problem and the null is not, yet both become empty strings so that
    // later entries keep their positions. The fractional msaa is reported, not rounded.
    auto r = SaveData::FromJson(
        R"({"testGroupAssigned": true, "vibrationEnabled": "yes", "msaa": 2.5, "urpDpi": "high",
            "testGroupValues": ["levelList_a", 7, null], "interstitialCount": 4, "userData": {"x": 1}})");
    ASSERT_TRUE(r.ok()) << r.error();
    SaveData& d = *r;
    EXPECT_EQ(d.readProblems.size(), 5u);  // vibrationEnabled, msaa, urpDpi, testGroupValues[1], userData
    EXPECT_TRUE(d.testGroupAssigned);
    EXPECT_EQ(d.interstitialCount, 4);
    EXPECT_EQ(d.testGroupValues, (std::vector<std::string>{"levelList_a", "", ""}));
    EXPECT_FALSE(d.vibrationEnabled);
    EXPECT_EQ(d.userData, "");
    // The rejected msaa and urpDpi still end up usable: the repair gives them 1 and the DPI passed
    // in.
    d.Verify(250.0f);
    EXPECT_EQ(d.msaa, 1);
    EXPECT_FLOAT_EQ(d.urpDpi, 250.0f);
}

// A hostile record must be refused, not crash every start while its message is built; messages
// name the wrong value without copying it whole.
TEST(SaveData, DeepOrHugeValuesAreRefusedWithShortMessages) {
    // An object in userData is merely a read problem in the test above, but nesting this deep
    // refuses the whole record. The brackets balance, so the text is otherwise valid JSON.
    std::string deep = R"({"totalPlayTime": 1, "userData": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    auto r = SaveData::FromJson(deep);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error().find("nested deeper"), std::string::npos) << r.error();

    // Here the record is accepted and each of the two wrong values becomes a problem of its own,
    // whose text must stay under 200 bytes although one value has 200,000 characters.
    std::string huge = R"({"msaa": ")" + std::string(200000, 'x') + R"(", "bannerCount": [[1, 2], {"a": 3}]})";
    r = SaveData::FromJson(huge);
    ASSERT_TRUE(r.ok()) << r.error();
    ASSERT_EQ(r->readProblems.size(), 2u);
    for (const std::string& p : r->readProblems) EXPECT_LT(p.size(), 200u) << p.substr(0, 200);
}

// Each row spoils at most one field and keeps the others valid, so a report can be traced to that
// field. A valid DPI is 300 and the fallback 250, which shows whether the value was kept or
// replaced: 1e30 becomes 250, while the 300 beside a bad msaa stays. An msaa of 8 is reset to 1
// with a report, but 3 is left alone without one.
TEST(SaveData, AbsurdValuesAreRepairedAndReported) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        double totalPlayTime;
        float urpDpi;
        int msaa;
        int count;
        double wantPlayTime;
        float wantDpi;
        int wantMsaa;
        size_t reports;
    } cases[] = {
        {"negative play time", -5.0, 300, 2, 0, 0.0, 300, 2, 1},
        {"infinite play time", inf, 300, 2, 0, 0.0, 300, 2, 1},
        {"dpi 1e30", 10.0, 1e30f, 1, 0, 10.0, 250, 1, 1},
        {"negative dpi", 10.0, -3.0f, 1, 0, 10.0, 250, 1, 1},
        {"msaa 3 is kept: it is applied as 1", 10.0, 300, 3, 0, 10.0, 300, 3, 0},
        {"msaa 8", 10.0, 300, 8, 0, 10.0, 300, 1, 1},
        {"msaa -1", 10.0, 300, -1, 0, 10.0, 300, 1, 1},
        {"negative counter", 10.0, 300, 1, -2, 10.0, 300, 1, 1},
    };
    for (auto& c : cases) {
        SaveData d(250.0f);
        d.totalPlayTime = c.totalPlayTime;
        d.urpDpi = c.urpDpi;
        d.msaa = c.msaa;
        d.rewardedCount = c.count;
        auto reports = d.Verify(250.0f);
        EXPECT_EQ(d.totalPlayTime, c.wantPlayTime) << c.name;
        EXPECT_EQ(d.urpDpi, c.wantDpi) << c.name;
        EXPECT_EQ(d.msaa, c.wantMsaa) << c.name;
        // Asks just that no negative counter survives; that the -2 was noticed is proved by the
        // report count.
        EXPECT_GE(d.rewardedCount, 0) << c.name;
        EXPECT_EQ(reports.size(), c.reports) << c.name;
    }
}
