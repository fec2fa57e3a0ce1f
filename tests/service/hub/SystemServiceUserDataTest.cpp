// The game's own record kept inside the hub's: stored as JSON text, read back, and a serializer or
// parser that throws or fails reported to the crash reports without harming the stored record.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "HubWorld.h"

namespace {

using hubtest::HubWorld;

// A game record whose serializer and parser can be made to fail.
struct Progress {
    int stars = 0;
    std::string name = "none";

    // The switches are static because FromJson is static and has no object to ask. They outlive a
    // test, so the fixture has to clear them.
    static inline bool throwOnWrite = false;
    static inline bool throwOnRead = false;
    static inline bool failOnRead = false;

    std::string ToJson() const {
        if (throwOnWrite) throw std::runtime_error("cannot write Progress");
        return hubtest::Json{{"stars", stars}, {"name", name}}.dump();
    }
    static eng::Result<Progress> FromJson(std::string_view text) {
        if (throwOnRead) throw std::runtime_error("cannot read Progress");
        if (failOnRead) return eng::Result<Progress>::Fail("Progress is damaged");
        // The exception is let out on purpose: the hub's LoadUserData has to catch it, as the
        // "{not json" case checks.
        hubtest::Json j = hubtest::Json::parse(text);  // throws on text that is not JSON
        Progress p;
        // A missing key gives the same value as a default-built Progress.
        p.stars = j.value("stars", 0);
        p.name = j.value("name", std::string("none"));
        return p;
    }
};

// Gives each test its own world and puts the static failure switches back to off both before and
// after it, so that a failed assertion in one test cannot make the next one's serializer throw.
class UserData : public ::testing::Test {
protected:
    void SetUp() override { Progress::throwOnWrite = Progress::throwOnRead = Progress::failOnRead = false; }
    void TearDown() override { SetUp(); }
    int Crashes() const { return w.sdks->crashReport().recordedCount(); }

    HubWorld w;
};

// The record has to pass through the disk: Restart comes between the save and the load, and the
// second Start reads what the first one stored.
TEST_F(UserData, ASavedRecordIsReadBackAfterASecondLaunch) {
    ASSERT_TRUE(w.Start().SaveUserData(Progress{7, "seven"}));
    w.Restart();
    Progress relaunched = w.Start().LoadUserData<Progress>();
    EXPECT_EQ(relaunched.stars, 7);
    EXPECT_EQ(relaunched.name, "seven");
    EXPECT_EQ(Crashes(), 0);
}

// Before Start the hub has no record to keep the text in. Saving answers false and loading gives a
// default-built Progress, whose name is "none"; neither may crash.
TEST_F(UserData, AHubNotYetStartedNeitherStoresNorReads) {
    EXPECT_FALSE(w.hub->SaveUserData(Progress{1, "one"}));
    EXPECT_EQ(w.hub->LoadUserData<Progress>().name, "none");
}

TEST_F(UserData, AThrowingSerializerReportsAndLeavesTheRecordAlone) {
    auto& hub = w.Start();
    ASSERT_TRUE(hub.SaveUserData(Progress{3, "three"}));
    // A copy of the whole stored record, compared at the end, shows that the failed save changed
    // no other field either.
    const std::string stored = w.StoredRecord().dump();
    Progress::throwOnWrite = true;
    EXPECT_FALSE(hub.SaveUserData(Progress{9, "nine"}));
    EXPECT_EQ(Crashes(), 1);
    auto reports = w.JsonLines(sdk::SdkSystem::kCrashReportsFile);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].value("message", std::string()), "cannot write Progress");
    // The text of the earlier save is still there. Its keys are in alphabetical order, although
    // ToJson lists stars first.
    EXPECT_EQ(hub.saveData->userData, R"({"name":"three","stars":3})");
    EXPECT_EQ(w.StoredRecord().dump(), stored);
}

TEST_F(UserData, AParserThatThrowsOrFailsReportsAndGivesTheDefault) {
    struct Case {
        const char* name;
        std::string stored;
        bool throwOnRead, failOnRead;
        const char* message;  // part of the crash report's message
    };
    // The first two texts are sound JSON with two stars, so getting 0 back shows that the default
    // is used when the parser gives up, not some part of the stored values.
    const Case cases[] = {
        {"parser throws", R"({"name":"x","stars":2})", true, false, "cannot read Progress"},
        {"parser fails", R"({"name":"x","stars":2})", false, true, "Progress is damaged"},
        {"text is not JSON", "{not json", false, false, "parse error"},
    };
    for (const Case& c : cases) {
        // A new world per case keeps the crash count and the report file at one entry each; with
        // the fixture's world they would add up over the cases.
        HubWorld world;
        auto& hub = world.Start();
        // Set in memory after the start, since LoadUserData reads the live record and not the
        // disk.
        hub.saveData->userData = c.stored;
        // Both switches are assigned on each pass, which also clears what the previous case turned
        // on.
        Progress::throwOnRead = c.throwOnRead;
        Progress::failOnRead = c.failOnRead;
        Progress got = hub.LoadUserData<Progress>();
        EXPECT_EQ(got.stars, 0) << c.name;
        EXPECT_EQ(got.name, "none") << c.name;
        EXPECT_EQ(world.sdks->crashReport().recordedCount(), 1) << c.name;
        auto reports = world.JsonLines(sdk::SdkSystem::kCrashReportsFile);
        ASSERT_EQ(reports.size(), 1u) << c.name;
        // A search, not an equality, because the JSON parser adds the position and details to its
        // message.
        EXPECT_NE(reports[0].value("message", std::string()).find(c.message), std::string::npos)
            << c.name << ": " << reports[0].dump();
        EXPECT_EQ(hub.saveData->userData, c.stored) << c.name;  // reading never rewrites it
    }
}

}  // namespace
