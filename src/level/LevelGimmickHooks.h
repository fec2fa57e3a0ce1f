// Level parts whose full behaviour belongs to the gimmick set (screen-edge walls, water, balloons).
// The level core finds them by type and calls their start hooks; a template that has none of them
// runs normally.
#pragma once
#include "engine/core/Component.h"

// The screen-edge walls of a level (the "Wall" child).
class LevelWall : public eng::Component {
public:
    virtual void StartLevel() {}
};

// Water rendering through its own camera (the optional "LevelWaterCamera" child).
class LevelWaterCamera : public eng::Component {
public:
    virtual void StartLevel() {}
};

// A balloon in the level: with the player's "Balloon" header style the level runs in balloon mode.
class LevelBalloon : public eng::Component {};
