// Asks for the drag hint in a level: an animated finger that shows the level's first authored drag
// until the player's first grab of the run. The timeline of one loop of that animation lives here
// so the drawing (in the game UI) and its tests share it.
#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

struct SolutionDrag;

// A switch with no fields: its presence on the level turns the hint on.
class LevelDragHint final : public eng::Component {};

// Where the finger is at one moment of the loop, how opaque, and how far along the drag (0..1).
struct DragHintPose {
    eng::Vector2 position;
    float alpha = 0.0f;
    float progress = 0.0f;
};

namespace DragHintTimeline {
// Phases of one loop, in seconds: appear on the body, rest, travel the path, rest, fade, pause.
inline constexpr float kFadeIn = 0.35f;
inline constexpr float kRestAtPress = 0.25f;
inline constexpr float kMinTravel = 0.9f;
inline constexpr float kRestAtEnd = 0.3f;
inline constexpr float kFadeOut = 0.35f;
inline constexpr float kPause = 0.7f;

float Travel(const SolutionDrag& drag);
float Loop(const SolutionDrag& drag);
// The pose `seconds` after the hint started (loops for ever).
DragHintPose At(const SolutionDrag& drag, float seconds);
// The point `progress` (0..1) along the drag: even time per segment, as the authored drag runs.
eng::Vector2 PointAt(const SolutionDrag& drag, float progress);
}  // namespace DragHintTimeline
