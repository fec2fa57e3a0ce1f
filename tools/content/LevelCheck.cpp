/*
 * Turns the outcomes of a level's three runs into reasons for failure and lays the judged rows out
 * as aligned text. A row's outcomes must be filled in before Judge, which picks them by RunMode
 * and adds to the row's reasons without clearing earlier ones. Table then shows PASS exactly for
 * the rows that hold no reason.
 */
#include "LevelCheck.h"

#include <algorithm>

namespace {

// Hung and Broken match neither side, so such a run fails the level in every mode.
bool Expected(RunMode mode, RunOutcome::Kind kind) {
    return mode == RunMode::Solution ? kind == RunOutcome::Cleared : kind == RunOutcome::NotCleared;
}

// Called only for an outcome that Expected refused, which settles the mode in two cases: Cleared
// cannot be the solution run, and NotCleared can be nothing else.
std::string Wrong(RunMode mode, const RunOutcome& o) {
    const char* run = mode == RunMode::NoInput ? "no input" : mode == RunMode::Solution ? "solution" : "without idea";
    switch (o.kind) {
        case RunOutcome::Cleared: return mode == RunMode::NoInput ? "clears with no input" : "clears without its idea";
        case RunOutcome::NotCleared: return "the solution does not clear";
        case RunOutcome::Hung: return std::string(run) + " run hung and was killed";
        case RunOutcome::Broken: break;
    }
    return std::string(run) + " run broke: " + o.detail;
}

}  // namespace

std::string RunOutcome::Text() const {
    switch (kind) {
        case Cleared: return "clear";
        case NotCleared: return "no clear";
        case Hung: return "hung";
        case Broken: break;
    }
    return "broken";
}

void Judge(const LevelFile& level, CheckRow& row) {
    if (level.ideas.empty()) row.why.push_back("no LevelIdea");
    if (!level.hasSolution) row.why.push_back("no LevelSolution");
    for (const std::string& m : level.missing) row.why.push_back("names missing " + m);
    for (RunMode mode : kRunModes) {
        const RunOutcome& o = row.outcomes[static_cast<int>(mode)];
        if (!Expected(mode, o.kind)) row.why.push_back(Wrong(mode, o));
    }
}

std::string Table(const std::vector<CheckRow>& rows) {
    std::vector<std::vector<std::string>> cells{{"level", "idea", "size", "no-input", "solution", "without-idea", "result"}};
    for (const CheckRow& r : rows) {
        std::vector<std::string> line{r.level, r.idea.empty() ? "-" : r.idea, r.size};
        for (const RunOutcome& o : r.outcomes) line.push_back(o.Text());
        std::string result = r.pass() ? "PASS" : "FAIL:";
        for (size_t i = 0; i < r.why.size(); ++i) result += (i ? "; " : " ") + r.why[i];
        line.push_back(result);
        cells.push_back(std::move(line));
    }
    // The last column is neither measured nor padded, so long reasons do not widen the table.
    // Other cells are filled to the column's widest plus 2: at width 8, a 5-character cell gets 8
    // - 5 + 2 = 5 spaces.
    std::vector<size_t> width(cells.front().size(), 0);
    for (const auto& line : cells)
        for (size_t i = 0; i + 1 < line.size(); ++i) width[i] = std::max(width[i], line[i].size());
    std::string out;
    for (const auto& line : cells) {
        for (size_t i = 0; i < line.size(); ++i) {
            out += line[i];
            if (i + 1 < line.size()) out += std::string(width[i] - line[i].size() + 2, ' ');
        }
        out += "\n";
    }
    return out;
}
