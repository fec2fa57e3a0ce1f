// How a run plays its levels when it is not a player's game: the content check and a level
// designer run one template on its own, or without the objects that carry its idea. The app adds
// this system only when such an option is given; without it the level list is played as saved.
#pragma once
#include <string>

#include "engine/core/Engine.h"

struct LevelRunOptions final : eng::EngineSystem {
    std::string onlyLevel;     // a template path (e.g. "Levels/Level_019"); played for every level number
    bool withoutIdea = false;  // every LevelIdea object is deactivated before each level starts
};
