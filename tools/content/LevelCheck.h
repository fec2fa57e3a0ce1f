// The verdict of the content check on one level at one screen size: the outcome of its three
// headless runs and whether each is the one a level that needs its idea must give.
#pragma once
#include <string>
#include <vector>

#include "LevelFile.h"

enum class RunMode { NoInput, Solution, WithoutIdea };
inline constexpr RunMode kRunModes[] = {RunMode::NoInput, RunMode::Solution, RunMode::WithoutIdea};

struct RunOutcome {
    enum Kind { Cleared, NotCleared, Hung, Broken } kind = Broken;
    std::string detail;  // why a broken run is broken

    std::string Text() const;
};

struct CheckRow {
    std::string level;  // "Levels/Level_019"
    std::string idea;   // the level's ideas, "; "-joined
    std::string size;   // "540x960"
    RunOutcome outcomes[3];
    std::vector<std::string> why;  // empty: the row passes

    bool pass() const { return why.empty(); }
};

// Fills `why` from the level's facts and the three outcomes.
void Judge(const LevelFile& level, CheckRow& row);
// The table, one line per row, with a header line; failed rows end with their reasons.
std::string Table(const std::vector<CheckRow>& rows);
