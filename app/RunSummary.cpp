/*
 * Formats the counters of a run as one line of text or as indented JSON, and saves the JSON form
 * through the engine's atomic file writer; the counters themselves are filled in by the caller.
 */
#include "RunSummary.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"

std::string RunSummary::Line() const {
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "summary: levels started %d, cleared %d, failed %d, retried %d; frames %lld; "
                  "simulated %.2f s; wall %.2f s",
                  levelsStarted, levelsCleared, levelsFailed, levelsRetried, static_cast<long long>(frames),
                  simulatedSeconds, wallSeconds);
    return buf;
}

std::string RunSummary::Json() const {
    // ordered_json keeps the keys in the order they are added, so the lines below also fix the
    // layout of the output.
    nlohmann::ordered_json j;
    j["levelsStarted"] = levelsStarted;
    j["levelsCleared"] = levelsCleared;
    j["levelsFailed"] = levelsFailed;
    j["levelsRetried"] = levelsRetried;
    j["frames"] = frames;
    j["simulatedSeconds"] = simulatedSeconds;
    j["wallSeconds"] = wallSeconds;
    j["errors"] = errors;
    j["exceptions"] = exceptions;
    // The levels key is left out, not written as null or empty, when levels holds no value.
    if (levels) {
        j["levels"] = nlohmann::ordered_json::array();
        // seconds is widened to double before it is rounded to milliseconds: 12.34567 is written
        // as 12.346.
        for (const LevelPlay& p : *levels)
            j["levels"].push_back({{"level", p.level},
                                   {"title", p.title},
                                   {"tries", p.tries},
                                   {"result", LevelPlay::ResultText(p.result)},
                                   {"seconds", std::round(static_cast<double>(p.seconds) * 1000.0) / 1000.0}});
    }
    return j.dump(2) + "\n";
}

bool RunSummary::WriteJson(const std::string& path, std::string& error) const {
    eng::FileStatus status = eng::Files::WriteAtomic(path, Json());
    if (!status) error = status.error;
    return static_cast<bool>(status);
}
