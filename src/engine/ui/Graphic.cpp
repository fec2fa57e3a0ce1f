/*
 * Default behaviour for drawable UI components: finding their rect and canvas, and hit testing by
 * rectangle.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace eng {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return sceneObject() ? sceneObject()->GetComponentInParent<Canvas>() : nullptr; }

// Without a RectTransform nothing is hit.
bool Graphic::HitTest(Vector2 screen) const {
    RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screen);
}

// -1 means no preference, on either axis.
float Graphic::PreferredSize(int) const { return -1.0f; }

}  // namespace eng
