/*
 * Turns an authored drag and a time into the finger's pose at that moment of a repeating loop. At
 * folds the time into one loop, derives eased progress and opacity from the phase boundaries, and
 * asks PointAt for the position. Nothing is kept between calls, so the same drag and time give the
 * same pose in whatever order they are asked for.
 */
#include "level/LevelDragHint.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "level/LevelSolution.h"

ENG_COMPONENT(LevelDragHint, "LevelDragHint") {}

namespace DragHintTimeline {

// The floor also keeps the divisor in At above zero when a drag is authored with duration 0.
float Travel(const SolutionDrag& drag) { return std::max(drag.duration, kMinTravel); }

float Loop(const SolutionDrag& drag) {
    return kFadeIn + kRestAtPress + Travel(drag) + kRestAtEnd + kFadeOut + kPause;
}

eng::Vector2 PointAt(const SolutionDrag& drag, float progress) {
    if (drag.path.empty()) return drag.press;
    // Each segment gets an equal share of progress, whatever its length. With 2 path points,
    // progress 0.75 gives f = 1.5, i = 1, t = 0.5: halfway from path[0] to path[1]. At progress 1,
    // f = 2 but i is capped at 1, so t = 1 lands exactly on the last point.
    size_t n = drag.path.size();
    float f = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(n);
    size_t i = std::min(static_cast<size_t>(f), n - 1);
    float t = f - static_cast<float>(i);
    eng::Vector2 a = i == 0 ? drag.press : drag.path[i - 1];
    return a + (drag.path[i] - a) * t;
}

DragHintPose At(const SolutionDrag& drag, float seconds) {
    float t = std::fmod(std::max(seconds, 0.0f), Loop(drag));
    float travel = Travel(drag);
    float moveStart = kFadeIn + kRestAtPress;
    float moveEnd = moveStart + travel;
    float fadeStart = moveEnd + kRestAtEnd;
    DragHintPose pose;
    // The clamp holds the finger at the press point before the travel phase and at the last point
    // after it.
    float u = std::clamp((t - moveStart) / travel, 0.0f, 1.0f);
    // Smoothstep: the finger eases off the body and settles at the goal, as a hand would.
    pose.progress = u * u * (3.0f - 2.0f * u);
    pose.position = PointAt(drag, pose.progress);
    if (t < kFadeIn) pose.alpha = t / kFadeIn;
    else if (t < fadeStart) pose.alpha = 1.0f;
    else pose.alpha = std::max(0.0f, 1.0f - (t - fadeStart) / kFadeOut);
    return pose;
}

}  // namespace DragHintTimeline
