// The three end sequences of a level (clear, fail, retry) and the stepping of its settings window.
#pragma once
#include "engine/core/Routine.h"

class LevelUtil {
public:
    // The clear screen runs while play goes on; then the level number is raised and saved.
    static eng::Routine CoClearLevel();
    // The fail screen runs with input ignored; then the record is saved as it is.
    static eng::Routine CoFailLevel();
    // Ends at its first advance: the level is simply built again.
    static eng::Routine CoRetry();
    // Steps the current level's settings window, dropping it once it has ended.
    static void UpdateCoroutine();
};
