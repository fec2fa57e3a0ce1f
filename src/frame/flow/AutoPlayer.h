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
// Played as a person (PlayAsPerson), every pass over the solution strays by PlayerNoise; a try
// not cleared within the bound ends with a tap on the HUD's retry button, and after `maxTries`
// tries the level is given up by the development "next level" path. Nothing is failed then, and
// the run goes on level after level; `Plays()` tells how each level went.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "frame/flow/LevelPlay.h"
#include "frame/flow/PlayerNoise.h"
#include "level/LevelSolution.h"

class Level;

class AutoPlayer final : public eng::Component {
public:
    float retryAfter = 6.0f;  // seconds after the last drag before the solution is played again
    int attempts = 0;         // solution runs of the current level
    float boundFactor = 10.0f;
    float boundWithoutSolution = 120.0f;  // seconds
    int maxFailuresInARow = 3;
    int gaveUpLevel = 0;  // the level number that ended the run, 0 while it goes on

    // Plays as a person of `skill` in [0, 1] from here on, its noise seeded by `seed`; a level is
    // tried at most `maxTries` times. Called before the first frame.
    void PlayAsPerson(float skill, int maxTries, uint32_t seed);
    bool playsAsPerson() const { return _noise.has_value(); }
    // Retries that ended a try (each ends its level as a retry, as a given-up level does too).
    int tryRetries() const { return _tryRetries; }
    // Every level met as a person, the one still in play last.
    std::vector<LevelPlay> Plays() const;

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
    // As a person: a level built anew is a further try of the same number or a new level.
    void StartTry(Level& level);
    // As a person: the try ran out of time; retry, or give up after the last try.
    void EndTry(Level& level);
    void TapRetry(Level& level);
    void GiveUp(Level& level);
    // The drag about to be pressed as the person makes it.
    void DrawDrag();
    // Taps the close button (tagged kCloseTag) of a screen that waits for a person; true while
    // it does.
    bool CloseOutsideScreen();
    static constexpr const char* kCloseTag = "AutoplayClose";
    bool _closing = false;
    eng::Vector2 _closeAt;

    eng::Ref<Level> _level;
    eng::Ref<LevelSolution> _solution;
    SolutionDrag _current;      // the drag in play, as it is made
    eng::Vector2 _aimError;     // added to the current drag's press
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

    std::optional<PlayerNoise> _noise;  // set when played as a person
    int _maxTries = 5;
    LevelPlay _play;                    // the level in play
    std::vector<LevelPlay> _plays;      // the levels finished
    bool _retryTapped = false;          // the try has ended and waits for its retry
    int _tryRetries = 0;
};
