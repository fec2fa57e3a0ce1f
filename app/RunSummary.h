// The one-line summary a headless run prints at its end, and the same as JSON for --summary.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frame/flow/LevelPlay.h"

struct RunSummary {
    int levelsStarted = 0;
    int levelsCleared = 0;
    int levelsFailed = 0;
    int levelsRetried = 0;
    int64_t frames = 0;
    double simulatedSeconds = 0.0;
    double wallSeconds = 0.0;
    int errors = 0;
    int exceptions = 0;
    std::optional<std::vector<LevelPlay>> levels;  // autoplay as a person: how each level went

    int LevelEnds() const { return levelsCleared + levelsFailed + levelsRetried; }
    std::string Line() const;
    std::string Json() const;
    // Writes Json() to `path` (atomically); false with a message on failure.
    bool WriteJson(const std::string& path, std::string& error) const;
};
