// A level list: a stored template whose one component lists the level templates, in play order.
// Entry 0 is not played.
#pragma once
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

class LevelList final : public eng::Component {
public:
    std::vector<eng::ResourcePath> levels;
};
