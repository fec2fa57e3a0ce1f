// A level's authored solution: the drags that clear it, in world coordinates. Autoplay feeds them
// through the real input path (synthetic pointer events), so every level is proven solvable.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Result.h"
#include "engine/math/Vector2.h"

struct SolutionDrag {
    float wait = 0.3f;                // seconds before the press
    eng::Vector2 press;               // where the finger goes down
    std::vector<eng::Vector2> path;   // where it moves to, in order
    float duration = 1.0f;            // seconds for the whole path
    float hold = 0.3f;                // seconds held at the end before release
};

class LevelSolution final : public eng::Component {
public:
    std::vector<SolutionDrag> drags;

    // Parses the JSON form: [{"wait": 0.3, "press": [x, y], "path": [[x, y], ...], "duration": 1,
    // "hold": 0.3}, ...]. A refused text names the drag and the key, and leaves out as it was.
    static eng::Status Parse(std::vector<SolutionDrag>& out, std::string_view json);
    static std::string Write(const std::vector<SolutionDrag>& drags);
};
