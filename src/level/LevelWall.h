// LevelWall: the screen-edge walls of a level (its "Wall" child). One frame after the level starts
// it clones "LevelItem/LevelWall" once per switched-on edge and lays each piece along that edge of
// the visible screen (found by casting the main camera's rays through the screen corners onto the
// play plane z = 0), so nothing flung about leaves the screen. The bottom corners sit on the top
// edge of the banner's strip, so the bottom wall stands above the banner. The template is one world unit long
// along its local x axis; its x scale becomes the edge's length. The top piece sits under the
// header's lower edge, except in balloon mode, where the header is hidden.
//
// Edges, by the screen corner they start from (origin bottom-left): 0 left, 1 top, 2 right,
// 3 bottom; piece i is turned (i + 1) * 90 degrees about z. Walls exist only while the game's A/B
// value `levelWall` is on.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class LevelWall final : public eng::Component {
public:
    static constexpr const char* kTemplate = "LevelItem/LevelWall";

    std::vector<int> walls{1, 1, 0, 1};  // one switch per edge; nonzero builds that wall

    // Called once by the level's start routine; builds the walls one frame later on the engine's
    // scheduler (the level's camera is wired after this call).
    void StartLevel();
    eng::Routine CoStartLevel();
};
