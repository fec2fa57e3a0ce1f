// Plays each level by its authored solution (LevelSolution) through synthetic pointer events fed
// into the engine's input, exactly as a finger would: the input surface, the HUD and the grab all
// run as in a person's game. A level still in play some seconds after its solution has run is
// tried again from its first drag.
#pragma once
#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

class Level;
class LevelSolution;

class AutoPlayer final : public eng::Component {
public:
    float retryAfter = 6.0f;  // seconds after the last drag before the solution is played again
    int attempts = 0;         // solution runs of the current level

    void Update() override;

private:
    enum class Phase { Wait, Move, Hold, Done };
    void Begin(Level* level);
    bool ToScreen(eng::Vector2 world, eng::Vector2& screen) const;
    void Push(int kind, eng::Vector2 world);
    eng::Vector2 FollowBody(eng::Vector2 press) const;

    eng::Ref<Level> _level;
    eng::Ref<LevelSolution> _solution;
    size_t _drag = 0;
    Phase _phase = Phase::Done;
    float _t = 0.0f;
    eng::Vector2 _press;  // where the current drag went down
    bool _held = false;   // a press is down and not yet lifted
    eng::Vector2 _last;   // where the pointer was last put
};
