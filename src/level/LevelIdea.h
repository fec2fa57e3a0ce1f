// Marks an object that carries its level's idea: the thing without which the level is not the
// puzzle it is meant to be (the water emitter, the seesaw, the knife, the shrinking candy; for a
// plain "carry it into the box" level, the goal zone). `idea` says the idea in a few words.
// Every level template has at least one; `springhand --without-idea` deactivates them all so the
// content check can prove that the authored solution no longer clears without them.
#pragma once
#include <string>

#include "engine/core/Component.h"

namespace eng {
class SceneObject;
}

class LevelIdea final : public eng::Component {
public:
    std::string idea;

    // Deactivates every object under `root` (itself included) that carries a LevelIdea; returns how
    // many were deactivated.
    static int DeactivateAll(eng::SceneObject& root);
};
