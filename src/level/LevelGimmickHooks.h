// The level parts the level core calls by type: the screen-edge walls, the water camera and the
// balloon marker. A template that has none of them runs normally.
#pragma once
#include "level/LevelBalloon.h"
#include "level/LevelWall.h"
#include "level/LevelWaterCamera.h"
