// What a level file says about itself, for the content check: its title, the ideas its LevelIdea
// objects carry, whether it has a LevelSolution, and the content it names that does not exist.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Result.h"

struct LevelFile {
    std::string path;                  // as the game names it: "Levels/Level_019"
    std::string title;                 // the root Level's headerText, in English
    std::vector<std::string> ideas;    // the `idea` text of every LevelIdea, in file order
    bool hasSolution = false;
    std::vector<std::string> missing;  // named templates, sprites, sounds, effects... not in content

    // Reads `path` (.json added) under the content folder; fails when it is not a readable level.
    static eng::Result<LevelFile> Read(const std::string& contentDir, const std::string& path);
};

// The playable templates of a level list (entries 1 and on, each once, in order).
eng::Result<std::vector<std::string>> LevelsOfList(const std::string& contentDir, const std::string& listName);
