// ResourcesManager: the main scene's holder of shared resources that code elsewhere reaches through
// Data.game.resources. Today that is one template: the boiling-water particle effect.
#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

class ResourcesManager final : public eng::Component {
public:
    // Resource path of the particle-system template of boiling water.
    eng::ResourcePath waterBoiling;
};
