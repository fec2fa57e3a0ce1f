// Marker components of level templates. They carry no fields; code asks whether an object has one.
#pragma once
#include "engine/core/Component.h"

// A body whose scene object carries this counts for the clear zones.
class LevelClearItem final : public eng::Component {};
// Marks a goal in a template; no behaviour.
class LevelGoal final : public eng::Component {};
// Marks a stage root in a template; no behaviour.
class LevelStage final : public eng::Component {};
// A body whose scene object carries this can be grabbed whatever its layer.
class LevelDraggable final : public eng::Component {};
// Marks the player's body parts; no behaviour.
class PlayerBody final : public eng::Component {};
