#include "level/LevelIdea.h"

#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/SceneObject.h"

ENG_COMPONENT(LevelIdea, "LevelIdea") { r.Field("idea", &LevelIdea::idea); }

int LevelIdea::DeactivateAll(eng::SceneObject& root) {
    // Gathered first: deactivating while walking would hide the ideas under an idea.
    std::vector<LevelIdea*> ideas = root.GetComponentsInChildren<LevelIdea>(true);
    for (LevelIdea* i : ideas) i->sceneObject()->SetActive(false);
    return static_cast<int>(ideas.size());
}
