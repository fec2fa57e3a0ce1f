// Chooses and builds levels: loads the level list named by the save data at start-up and, at every
// level start, destroys the previous level and clones the template of the current level number
// (level number - 1 modulo the number of playable templates) under itself.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

#include "engine/core/Ref.h"
#include "engine/core/Result.h"

namespace eng {
class Prefab;
}
class LevelList;

class LevelManager final : public eng::Component {
public:
    bool debugLoad = false;
    // The playable templates: entries 1 .. n-1 of the loaded list.
    std::vector<std::shared_ptr<eng::Prefab>> levels;
    std::vector<std::string> levelPaths;

    // False (with an error logged) when neither the saved list nor the default list can be played.
    bool Initialize();
    void StartLevel();
    // The template index the given level number plays.
    size_t IndexOf(int levelNumber) const;

private:
    // Fails (saying why) when the list is missing, has no playable entry or names a broken template.
    eng::Status FillLevels(const eng::Ref<LevelList>& list);
    bool PlayOnly(const std::string& path);
};
