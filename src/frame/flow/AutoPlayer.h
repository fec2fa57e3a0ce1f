// Plays each level by its authored solution (LevelSolution) through synthetic pointer events fed
// into the engine's input, exactly as a finger would: the input surface, the HUD and the grab all
// run as in a person's game. A level still in play some seconds after its solution has run is
// tried again from its first drag. A level still unsolved after `boundFactor` times its solution's
// length (or `boundWithoutSolution` seconds without one) is failed and keeps its number; when the
// same level fails `maxFailuresInARow` times in a row, by the bound or by itself, the run ends
// (`gaveUpLevel`). A full-screen ad is closed as a person closes it: a tap on its
// close button once that shows, or on the scene's emergency next button.
// A screen that waits for a person's tap (the store's review sheet, the consent dialog) is
// closed by tapping its button tagged "AutoplayClose".
#pragma once
#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

class Level;
class LevelSolution;
struct SolutionDrag;

class AutoPlayer final : public eng::Component {
public:
    float retryAfter = 6.0f;  // seconds after the last drag before the solution is played again
    int attempts = 0;         // solution runs of the current level
    float boundFactor = 10.0f;
    float boundWithoutSolution = 120.0f;  // seconds
    int maxFailuresInARow = 3;
    int gaveUpLevel = 0;  // the level number that ended the run, 0 while it goes on

    void Update() override;

private:
    enum class Phase { Wait, Move, Hold, Done };
    bool CloseAds();
    // Lifts a drag the level ended and starts over on a newly built level; false once the run ends.
    bool FollowLevel(Level* level);
    // One frame of the current drag: wait, press, move along the path, hold, release.
    void StepDrag(const SolutionDrag& d);
    void Begin(Level* level);
    bool ToScreen(eng::Vector2 world, eng::Vector2& screen) const;
    void Push(int kind, eng::Vector2 world);
    eng::Vector2 FollowBody(eng::Vector2 press) const;
    float Bound() const;
    void FailLevel(Level& level);
    void CountFailure();
    // Taps the close button (tagged kCloseTag) of a screen that waits for a person; true while
    // it does.
    bool CloseOutsideScreen();
    static constexpr const char* kCloseTag = "AutoplayClose";
    bool _closing = false;
    eng::Vector2 _closeAt;

    eng::Ref<Level> _level;
    eng::Ref<LevelSolution> _solution;
    size_t _drag = 0;
    Phase _phase = Phase::Done;
    float _t = 0.0f;
    eng::Vector2 _press;  // where the current drag went down
    float _played = 0.0f;  // seconds the current level has been in play
    int _failedLevel = 0;  // the number of the last level failed by the bound
    int _failuresInARow = 0;
    bool _failureCounted = false;  // the current level's failure is counted
    float _adOpen = 0.0f;  // unscaled seconds the current full-screen ad has been open
    float _adSeen = 0.0f;  // unscaled seconds the ad's close button (or the emergency button) has shown
    bool _held = false;   // a press is down and not yet lifted
    eng::Vector2 _last;   // where the pointer was last put
};
