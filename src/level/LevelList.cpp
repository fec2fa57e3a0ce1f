/*
 * Registers the level list component with its one stored field.
 */
#include "level/LevelList.h"

ENG_COMPONENT(LevelList, "LevelList") { r.Field("levels", &LevelList::levels); }
