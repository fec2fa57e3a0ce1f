// A/B groups: drawing with gaps, lookups of every kind, and their user properties.
#include <set>

#include "HubWorld.h"

using namespace hubtest;

namespace {

// A started hub whose record holds exactly `values` as its groups.
struct GroupsWorld : HubWorld {
    // Start runs without entries first, because the hub's record has to exist before its groups
    // can be replaced. The values are put in directly, so no drawing takes place and a test can
    // use texts that a draw would not give.
    explicit GroupsWorld(std::vector<std::string> values) {
        Start();
        hub->saveData->testGroupValues = std::move(values);
    }
};

}  // namespace

TEST(SystemServiceAbTest, EntriesWithAGapFillItWithAnEmptyGroup) {
    HubWorld w;
    std::vector<AbTestEntry> entries{{0, "a", {"x", "y"}}, {2, "c", {"z"}}, {3, "empty", {}}};
    // Listens before Start, since the error about the entry without values is raised while the
    // groups are drawn.
    LogLines log;
    SystemService& hub = w.Start(entries);
    // Index 2 is the highest entry with a value, which gives three groups. Entry 3 has nothing to
    // draw from and does not lengthen the list.
    ASSERT_EQ(hub.saveData->testGroupValues.size(), 3u);
    // A group is stored as prefix, underscore and drawn value; the draw decides between the two.
    EXPECT_TRUE(hub.saveData->testGroupValues[0] == "a_x" || hub.saveData->testGroupValues[0] == "a_y");
    EXPECT_EQ(hub.saveData->testGroupValues[1], "");
    EXPECT_EQ(hub.saveData->testGroupValues[2], "c_z");
    EXPECT_TRUE(log.Has(eng::LogType::Error, "SystemService.InitializeAbTest(): Entry has no value. index=3 prefix=empty"));
    w.Frames(5);
    auto& props = w.sdks->analytics().userProperties();
    EXPECT_EQ(props.at("test_group_0"), hub.saveData->testGroupValues[0]);
    EXPECT_EQ(props.at("test_group_2"), "c_z");
    // The gap is sent as a property as well, so property numbers always match group positions
    // here.
    EXPECT_EQ(props.count("test_group_1"), 1u);
}

TEST(SystemServiceAbTest, DrawsEveryValueOverManyInstalls) {
    std::set<std::string> seen;
    for (int i = 0; i < 40 && seen.size() < 3; ++i) {
        // Each pass has a new data folder, so no group from an earlier pass is found and a draw
        // takes place.
        HubWorld w;
        // Must come before Start, which does the drawing. Seeds run from 1 to at most 40, and the
        // loop ends early once all three values are seen.
        w.engine->random.InitState(static_cast<uint32_t>(i + 1));
        w.Start({{0, "t", {"a", "b", "c"}}});
        seen.insert(w.hub->saveData->testGroupValues.at(0));
    }
    EXPECT_EQ(seen, (std::set<std::string>{"t_a", "t_b", "t_c"}));
}

TEST(SystemServiceAbTest, LookupsOfEveryKind) {
    GroupsWorld w({"levelList_2023-04-10-1", "flag_ON", "flag_yes", "count_12", "count_abc", "rate_0.25", ""});
    SystemService& hub = *w.hub;
    EXPECT_EQ(hub.GetTestGroupStringValue(0, "levelList", "d"), "2023-04-10-1");
    EXPECT_EQ(hub.GetTestGroupStringValue(0, "level", "d"), "d");  // "List_..." does not start with "_"
    EXPECT_EQ(hub.GetTestGroupStringValue(7, "levelList", "d"), "d");
    EXPECT_EQ(hub.GetTestGroupStringValue(-1, "levelList", "d"), "d");
    EXPECT_EQ(hub.GetTestGroupStringValue(nullptr, "d"), "d");
    // A position outside the list gives no value at all, while an existing empty group gives an
    // empty text.
    EXPECT_FALSE(hub.GetTestGroupRawValue(7).has_value());
    EXPECT_EQ(hub.GetTestGroupRawValue(6), "");

    EXPECT_TRUE(hub.GetTestGroupBoolValue(1, "flag", false));
    // "yes" is not understood as a truth value, so the default comes back. Asking with both
    // defaults tells this apart from a real false.
    EXPECT_FALSE(hub.GetTestGroupBoolValue(2, "flag", false));
    EXPECT_TRUE(hub.GetTestGroupBoolValue(2, "flag", true));
    EXPECT_TRUE(hub.GetTestGroupBoolValue(6, "flag", true));

    EXPECT_EQ(hub.GetTestGroupIntValue(3, "count", -1), 12);
    EXPECT_EQ(hub.GetTestGroupIntValue(4, "count", -1), -1);
    EXPECT_EQ(hub.GetTestGroupIntValue(5, "rate", -1), -1);  // not a whole number
    EXPECT_FLOAT_EQ(hub.GetTestGroupFloatValue(5, "rate", -1.0f), 0.25f);
    EXPECT_FLOAT_EQ(hub.GetTestGroupFloatValue(3, "count", -1.0f), 12.0f);
    EXPECT_FLOAT_EQ(hub.GetTestGroupFloatValue(4, "count", -1.0f), -1.0f);

    AbTestEntry count{3, "count", {"12"}};
    // The stored text is "count_12". The entry's prefix "counter" does not match it, so the
    // default is returned although the index is right.
    AbTestEntry wrongPrefix{3, "counter", {"12"}};
    EXPECT_EQ(hub.GetTestGroupIntValue(&count, 0), 12);
    EXPECT_EQ(hub.GetTestGroupIntValue(&wrongPrefix, 0), 0);
    EXPECT_EQ(hub.GetTestGroupIntValue(nullptr, 5), 5);
}

TEST(SystemServiceAbTest, NumberTexts) {
    struct Case {
        const char* stored;
        int wantInt;
        float wantFloat;
    } cases[] = {{"n_ 7 ", 7, 7.0f}, {"n_-3", -3, -3.0f}, {"n_+4", 4, 4.0f}, {"n_1e3", -1, 1000.0f},
                 {"n_1,5", -1, -1.0f}, {"n_99999999999", -1, 99999999999.0f}, {"n_", -1, -1.0f},
                 {"n_nan", -1, -1.0f}, {"n_++1", -1, -1.0f}};
    for (auto& c : cases) {
        GroupsWorld w({c.stored});
        EXPECT_EQ(w.hub->GetTestGroupIntValue(0, "n", -1), c.wantInt) << c.stored;
        EXPECT_FLOAT_EQ(w.hub->GetTestGroupFloatValue(0, "n", -1.0f), c.wantFloat) << c.stored;
    }
}
