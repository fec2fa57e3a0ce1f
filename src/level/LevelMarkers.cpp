/*
 * Registers the marker types by name, so that stored templates can carry them.
 */
#include "level/LevelMarkers.h"

#include "engine/content/ComponentRegistry.h"

ENG_COMPONENT(LevelClearItem, "LevelClearItem") {}
ENG_COMPONENT(LevelGoal, "LevelGoal") {}
ENG_COMPONENT(LevelStage, "LevelStage") {}
ENG_COMPONENT(LevelDraggable, "LevelDraggable") {}
ENG_COMPONENT(PlayerBody, "PlayerBody") {}
