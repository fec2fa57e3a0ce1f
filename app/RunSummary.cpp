#include "RunSummary.h"

#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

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
    return j.dump(2) + "\n";
}

bool RunSummary::WriteJson(const std::string& path, std::string& error) const {
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot write " + tmp;
            return false;
        }
        out << Json();
        if (!out.flush()) {
            error = "cannot write " + tmp;
            return false;
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        error = "cannot rename " + tmp + " to " + path;
        return false;
    }
    return true;
}
