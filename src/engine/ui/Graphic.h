// eng::Graphic: base of everything the UI draws (images, texts). It has a colour, takes part in hit
// tests when `raycastTarget` is set, and is drawn by its canvas in hierarchy order (later siblings
// and children on top).
#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace eng {

class Canvas;
class RectTransform;
class UiPainter;

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The canvas this graphic is drawn on (the nearest one above it), or nullptr.
    Canvas* canvas() const;
    // Whether a screen point hits this graphic (inside its rect; graphics may refine this).
    virtual bool HitTest(Vector2 screen) const;
    virtual void Paint(UiPainter& painter, Color tint) const = 0;
    // The colour drawn: the colour, tinted by a button's state if one drives this graphic.
    Color drawColor() const { return Color{color.r * _tint.r, color.g * _tint.g, color.b * _tint.b, color.a * _tint.a}; }
    // Set by selectables (a button's pressed or disabled tint); white leaves the colour as it is.
    void SetStateTint(Color tint) { _tint = tint; }

    // Size the content would like (a text's wrapped height, a sprite's pixels); -1 for none.
    virtual float PreferredSize(int axis) const;

private:
    Color _tint = Color::white();
};

}  // namespace eng

namespace eng {

// Registers the fields every graphic has; call first in a graphic's ENG_COMPONENT block.
template <class T, class R>
void RegisterGraphicFields(R& r) {
    r.Field("color", static_cast<Color T::*>(&T::color))
        .Field("raycastTarget", static_cast<bool T::*>(&T::raycastTarget));
}

}  // namespace eng
