/*
 * Registers the Enemy component by name, with no fields to load.
 */
#include "level/gimmicks/Enemy.h"

#include "engine/content/ComponentRegistry.h"

ENG_COMPONENT(Enemy, "Enemy") {}
