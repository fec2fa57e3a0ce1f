/*
 * Answers what minimum and preferred size a rect has on one axis, reading its components afresh on
 * each call. An enabled LayoutElement with a non-negative value decides alone; otherwise the size
 * comes from an enabled vertical layout group and, for preferred sizes, the object's enabled
 * graphics too.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace eng {

ENG_COMPONENT(LayoutElement, "LayoutElement") {
    r.Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight);
}

namespace LayoutUtility {

namespace {
const LayoutElement* ElementOf(const RectTransform& rect) {
    auto* e = rect.GetComponent<LayoutElement>();
    return e && e->enabled() ? e : nullptr;
}
}  // namespace

bool IgnoresLayout(const RectTransform& rect) {
    const LayoutElement* e = ElementOf(rect);
    return e && e->ignoreLayout;
}

float GetMinSize(const RectTransform& rect, int axis) {
    if (const LayoutElement* e = ElementOf(rect)) {
        float v = axis == 0 ? e->minWidth : e->minHeight;
        // Zero counts as a set size; only a negative value falls through to the content.
        if (v >= 0) return v;
    }
    if (auto* g = rect.GetComponent<VerticalLayoutGroup>(); g && g->enabled()) return g->MinSize(axis);
    return 0.0f;
}

float GetPreferredSize(const RectTransform& rect, int axis) {
    if (const LayoutElement* e = ElementOf(rect)) {
        float v = axis == 0 ? e->preferredWidth : e->preferredHeight;
        if (v >= 0) return v;
    }
    // Starting from the minimum keeps a content-based size from falling below it: minimum 50 and a
    // graphic asking for 30 give 50. A graphic that returns -1 for no preference loses as well.
    float best = GetMinSize(rect, axis);
    if (auto* g = rect.GetComponent<VerticalLayoutGroup>(); g && g->enabled()) best = std::max(best, g->PreferredSize(axis));
    std::vector<Graphic*> graphics;
    if (SceneObject* o = rect.sceneObject()) o->GetComponents<Graphic>(graphics);
    for (Graphic* gr : graphics)
        if (gr->enabled()) best = std::max(best, gr->PreferredSize(axis));
    return best;
}

}  // namespace LayoutUtility
}  // namespace eng
