// The hidden command's press matching: rolling buffers compared after every new press, the safe
// sequence switching the full one off, and presses off the grid ignored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "service/HiddenCommand.h"

namespace {

using Zelto::HiddenCommand;

constexpr float kW = 900, kH = 1800;

// The centre of a grid region (1-3 bottom row ... 7-9 top row).
eng::Vector2 Centre(int digit) {
    int column = (digit - 1) % 3, row = (digit - 1) / 3;
    return {(column + 0.5f) * kW / 3, (row + 0.5f) * kH / 3};
}

struct Counts {
    int full = 0;
    int safe = 0;
};

struct Rig {
    eng::Engine engine{eng::EngineOptions{}};
    HiddenCommand* command = nullptr;
    Counts counts;
    eng::Connection safeConnection;

    Rig(const std::string& password, const std::string& safe) {
        command = engine.scene().CreateObject("HiddenCommand")->AddComponent<HiddenCommand>();
        command->password = password;
        command->safeModePassword = safe;
        command->Initialize();
        command->onMatch = [this] { ++counts.full; };
        safeConnection = command->onSafeMatch.Connect([this] { ++counts.safe; });
    }
    // A tap: the press as the event system reports it (not pressed, then pressed), then release.
    void Tap(eng::Vector2 p) {
        command->OnPointer(p, false, {kW, kH});
        command->OnPointer(p, true, {kW, kH});
        command->OnPointer(p, false, {kW, kH});
    }
    void Taps(const std::string& digits) {
        for (char c : digits) Tap(Centre(c - '0'));
    }
};

TEST(HiddenCommand, MatchesTheLatestPressesWhereverTheSequenceStarts) {
    struct Case {
        const char* password;
        const char* presses;
        int full;
    } cases[] = {
        {"1793", "1793", 1},
        {"1793", "51793", 1},     // another region first, then the four presses
        {"1123", "11123", 1},     // an overlapping prefix: the rolling buffer still finds it
        {"1212", "121212", 2},    // each later press that completes it again counts again
        {"1793", "179", 0},
        {"1793", "17593", 0},
        {"", "123456789", 0},     // an empty full sequence is unreachable
    };
    for (const Case& c : cases) {
        Rig rig(c.password, "98");
        rig.Taps(c.presses);
        EXPECT_EQ(rig.counts.full, c.full) << c.password << " after " << c.presses;
        EXPECT_EQ(rig.counts.safe, 0) << c.password << " after " << c.presses;
    }
}

TEST(HiddenCommand, HoldingCountsOnceAndTheSafeSequenceDisablesTheFullOne) {
    Rig rig("1793", "9713");
    // Held on region 1: many queries while pressed, one press.
    rig.command->OnPointer(Centre(1), false, {kW, kH});
    for (int i = 0; i < 5; ++i) rig.command->OnPointer(Centre(1), true, {kW, kH});
    rig.command->OnPointer(Centre(1), false, {kW, kH});
    EXPECT_EQ(rig.command->word, "   1");
    rig.Taps("793");
    EXPECT_EQ(rig.counts.full, 1);

    rig.Taps("9713");
    EXPECT_EQ(rig.counts.safe, 1);
    EXPECT_TRUE(rig.command->isSafeMode);
    rig.Taps("1793");
    EXPECT_EQ(rig.counts.full, 1) << "the full sequence still works in safe mode";
}

TEST(HiddenCommand, AOnePressSafeSequenceNeverMatches) {
    Rig rig("1793", "5");
    EXPECT_EQ(rig.command->safeWord.size(), 2u);
    rig.Taps("5555");
    EXPECT_EQ(rig.counts.safe, 0);
}

TEST(HiddenCommand, PressesOnTheRightOrTopEdgeAreOffTheGrid) {
    EXPECT_EQ(HiddenCommand::RegionOf({0, 0}, {kW, kH}), 1);
    EXPECT_EQ(HiddenCommand::RegionOf({kW - 1, kH - 1}, {kW, kH}), 9);
    EXPECT_EQ(HiddenCommand::RegionOf({kW, 10}, {kW, kH}), 0);
    EXPECT_EQ(HiddenCommand::RegionOf({10, kH}, {kW, kH}), 0);
    EXPECT_EQ(HiddenCommand::RegionOf({-1, 10}, {kW, kH}), 0);

    Rig rig("3333", "98");
    rig.Taps("333");
    rig.Tap({kW, 10});  // column 3: ignored, the buffer keeps its presses
    rig.Taps("3");
    EXPECT_EQ(rig.counts.full, 1);
}

}  // namespace
