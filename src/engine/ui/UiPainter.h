// eng::UiPainter: what a graphic needs to draw itself. The canvas hands each visible graphic a
// painter in draw order; the SDL painter draws into the frame, a test painter can just record.
// Corners are in screen pixels (origin bottom-left), counter-clockwise from the lower left.
#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace eng {

class UiImage;
class Text;

class UiPainter {
public:
    virtual ~UiPainter() = default;
    virtual void DrawImage(const UiImage& image, const Vector3 corners[4], Color color) = 0;
    virtual void DrawText(const Text& text, const Vector3 corners[4], Color color) = 0;
};

}  // namespace eng
