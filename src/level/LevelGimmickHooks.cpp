/*
 * Registers three level part types by name, listing no fields.
 */
#include "level/LevelGimmickHooks.h"

#include "engine/content/ComponentRegistry.h"

ENG_COMPONENT(LevelWall, "LevelWall") {}
ENG_COMPONENT(LevelWaterCamera, "LevelWaterCamera") {}
ENG_COMPONENT(LevelBalloon, "LevelBalloon") {}
