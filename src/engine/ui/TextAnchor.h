// eng::TextAnchor: where content sits inside a rect (texts, layout groups' children), as
// upper/middle/lower by left/center/right.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace eng {

enum class TextAnchor : int {
    UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};

// 0 left, 0.5 centre, 1 right.
inline float HorizontalFraction(TextAnchor a) { return (static_cast<int>(a) % 3) * 0.5f; }
// 0 top, 0.5 middle, 1 bottom (measured downwards, as text lines run).
inline float VerticalFraction(TextAnchor a) { return (static_cast<int>(a) / 3) * 0.5f; }

inline std::vector<std::pair<std::string, int>> TextAnchorNames() {
    return {{"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3}, {"MiddleCenter", 4},
            {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8}};
}

}  // namespace eng
