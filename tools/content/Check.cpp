// springhand-content check [LEVEL...]: proves that each level is a puzzle that needs its idea.
// For every level and screen size the real game plays the level alone, headless and without
// drawing, three times in child processes run side by side: with no input for a minute of game
// time (must not clear), by its authored solution (must clear), and by its solution with the
// objects that carry its idea deactivated (must not clear). The level must also have a LevelIdea
// and a LevelSolution, name only content that exists, and have its title in Japanese and Chinese
// in the content text table. Prints a table; exits 1 when a row fails.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "ChildRuns.h"
#include "LevelCheck.h"
#include "LevelFile.h"
#include "TitleCheck.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFramesPerSecond = 60;
// A minute of play after the second the level needs to be built and shown.
constexpr int kNoInputFrames = 61 * kFramesPerSecond;
// Autoplay fails a level at its own bound (ten times the solution's length); this only stops a run
// that never ends its level.
constexpr int kAutoplayFrames = 600 * kFramesPerSecond;

struct CheckOptions {
    std::vector<std::string> levels;
    std::string sizes = "389x691,540x960,1080x1920";
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::string game;
    std::string content = SH_SOURCE_CONTENT_DIR;
    std::string list = "2023-04-10-1";
    double timeLimit = 120.0;
    std::string logs;
};

std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> out;
    std::stringstream ss(text);
    for (std::string part; std::getline(ss, part, by);)
        if (!part.empty()) out.push_back(part);
    return out;
}

// The game beside this tool (build/<preset>/tools/springhand-content -> build/<preset>/springhand).
std::string GameBesideTool() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec).parent_path();
    for (const fs::path& dir : {self, self.parent_path()})
        if (fs::is_regular_file(dir / "springhand", ec)) return (dir / "springhand").string();
    return {};
}

std::vector<std::string> GameArgs(const CheckOptions& o, const std::string& level, const std::string& size,
                                  RunMode mode, const fs::path& dir) {
    std::vector<std::string> a{o.game,   "--no-render", "--data-dir", (dir / "data").string(), "--content", o.content,
                               "--size", size,          "--level",    level,                   "--levels",  "1",
                               "--summary", (dir / "summary.json").string()};
    if (mode == RunMode::NoInput) {
        a.insert(a.end(), {"--frames", std::to_string(kNoInputFrames)});
    } else {
        a.insert(a.end(), {"--autoplay", "--frames", std::to_string(kAutoplayFrames)});
        if (mode == RunMode::WithoutIdea) a.push_back("--without-idea");
    }
    return a;
}

RunOutcome OutcomeOf(const ChildEnd& end, const fs::path& dir) {
    if (end.killed) return {RunOutcome::Hung, ""};
    if (!end.error.empty()) return {RunOutcome::Broken, end.error};
    std::ifstream in(dir / "summary.json");
    nlohmann::json summary = nlohmann::json::parse(in, nullptr, false);
    if (!in || summary.is_discarded() || !summary.contains("levelsCleared"))
        return {RunOutcome::Broken, "exit " + std::to_string(end.exitCode) + " without a summary (see " +
                                        (dir / "output.txt").string() + ")"};
    return {summary["levelsCleared"].get<int>() > 0 ? RunOutcome::Cleared : RunOutcome::NotCleared, ""};
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : "; ") + p;
    return out;
}

int Parse(int argc, char** argv, CheckOptions& o) {
    CLI::App app{"Plays each level headless with no input, by its solution, and by its solution without its "
                 "idea; checks what it names exists. Exits 1 when a level fails."};
    app.name("springhand-content check");
    app.add_option("level", o.levels, "Level templates (e.g. Levels/Level_019; default: every level of the list)");
    app.add_option("--sizes", o.sizes, "Screen sizes WxH, comma-separated")->capture_default_str();
    app.add_option("--jobs", o.jobs, "Games run side by side (default: the core count)")->check(CLI::PositiveNumber);
    app.add_option("--game", o.game, "The springhand executable (default: the one beside this tool)")
        ->check(CLI::ExistingFile);
    app.add_option("--content", o.content, "Content root folder")->check(CLI::ExistingDirectory)->capture_default_str();
    app.add_option("--list", o.list, "The level list of the default levels")->capture_default_str();
    app.add_option("--time-limit", o.timeLimit, "Wall seconds before a game is killed as hung")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_option("--logs", o.logs, "Keep every game's output, summary and data under DIR");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (o.game.empty()) o.game = GameBesideTool();
    if (o.game.empty()) {
        std::fprintf(stderr, "check: no springhand beside this tool; name it with --game PATH\n");
        return 2;
    }
    for (const std::string& size : Split(o.sizes, ','))
        if (size.find_first_not_of("0123456789x") != std::string::npos || std::count(size.begin(), size.end(), 'x') != 1 ||
            size.front() == 'x' || size.back() == 'x') {
            std::fprintf(stderr, "check: --sizes: expected WxH,WxH..., not \"%s\"\n", o.sizes.c_str());
            return 2;
        }
    return -1;
}

fs::path WorkFolder(const CheckOptions& o) {
    if (!o.logs.empty()) {
        fs::create_directories(o.logs);
        return o.logs;
    }
    std::string pattern = (fs::temp_directory_path() / "springhand-check-XXXXXX").string();
    return mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

}  // namespace

int RunCheck(int argc, char** argv) {
    CheckOptions o;
    if (int rc = Parse(argc, argv, o); rc >= 0) return rc;
    if (o.levels.empty()) {
        auto listed = LevelsOfList(o.content, o.list);
        if (!listed) {
            std::fprintf(stderr, "check: %s\n", listed.error().c_str());
            return 1;
        }
        o.levels = *listed;
    }
    fs::path work = WorkFolder(o);
    if (work.empty()) {
        std::fprintf(stderr, "check: cannot make a temporary folder\n");
        return 1;
    }
    const std::vector<std::string> sizes = Split(o.sizes, ',');
    const eng::Result<ContentTexts> texts = ReadTextTable(o.content);

    // One row per level and size; the rows of a level that cannot be read start no game.
    std::vector<CheckRow> rows;
    std::vector<LevelFile> files;
    std::vector<ChildJob> jobs;
    std::vector<std::pair<size_t, RunMode>> jobRow;
    for (const std::string& level : o.levels) {
        auto file = LevelFile::Read(o.content, level);
        for (const std::string& size : sizes) {
            CheckRow row{level, file ? Joined(file->ideas) : "", size, {}, {}};
            if (!file) row.why.push_back(file.error());
            rows.push_back(row);
            files.push_back(file ? *file : LevelFile{level, {}, {}, false, {}});
            if (!file) continue;
            for (RunMode mode : kRunModes) {
                fs::path dir = work / std::to_string(jobs.size());
                fs::create_directories(dir);
                jobs.push_back({GameArgs(o, level, size, mode, dir), (dir / "output.txt").string(), o.timeLimit});
                jobRow.emplace_back(rows.size() - 1, mode);
            }
        }
    }
    std::vector<ChildEnd> ends = RunChildren(jobs, o.jobs);
    for (size_t j = 0; j < jobs.size(); ++j)
        rows[jobRow[j].first].outcomes[static_cast<int>(jobRow[j].second)] = OutcomeOf(ends[j], work / std::to_string(j));
    for (size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].why.empty()) Judge(files[r], rows[r]);
        for (std::string& problem : TitleProblems(files[r], texts)) rows[r].why.push_back(std::move(problem));
    }

    std::fputs(Table(rows).c_str(), stdout);
    // Each failing level file once, in table order.
    std::vector<std::string> failedLevels;
    size_t failed = 0;
    for (const CheckRow& row : rows) {
        if (row.pass()) continue;
        ++failed;
        if (std::find(failedLevels.begin(), failedLevels.end(), row.level) == failedLevels.end())
            failedLevels.push_back(row.level);
    }
    for (const std::string& level : failedLevels)
        std::printf("FAIL %s\n", (fs::path(o.content) / (level + ".json")).string().c_str());
    std::printf("%zu of %zu rows pass\n", rows.size() - failed, rows.size());
    if (o.logs.empty()) fs::remove_all(work);
    return failed ? 1 : 0;
}
