/*
 * Measures and places the eligible children of a scene object in a column. Size queries and both
 * placement passes start from the same filtered child list and the same per-child measure, so what
 * the group asks for matches what it lays out. The horizontal and vertical passes each write only
 * their own axis of a child. Nothing is cached: each call reads the children afresh.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace eng {

ENG_COMPONENT(VerticalLayoutGroup, "VerticalLayoutGroup") {
    r.Field("paddingLeft", &VerticalLayoutGroup::paddingLeft)
        .Field("paddingRight", &VerticalLayoutGroup::paddingRight)
        .Field("paddingTop", &VerticalLayoutGroup::paddingTop)
        .Field("paddingBottom", &VerticalLayoutGroup::paddingBottom)
        .Field("spacing", &VerticalLayoutGroup::spacing)
        .EnumField("childAlignment", &VerticalLayoutGroup::childAlignment, TextAnchorNames())
        .Field("childControlWidth", &VerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &VerticalLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &VerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &VerticalLayoutGroup::childForceExpandHeight);
}

std::vector<RectTransform*> VerticalLayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    SceneObject* o = sceneObject();
    if (!o) return out;
    for (size_t i = 0; i < o->childCount(); ++i) {
        SceneObject* c = o->GetChild(i);
        // Inactive children and those already marked for destruction take no slot and no spacing,
        // so the column closes up before they are gone.
        if (!c->activeSelf() || c->IsDestroyRequested()) continue;
        auto* rt = c->GetComponent<RectTransform>();
        if (rt && !LayoutUtility::IgnoresLayout(*rt)) out.push_back(rt);
    }
    return out;
}

float VerticalLayoutGroup::ChildSize(RectTransform& child, int axis, bool preferred) const {
    bool controlled = axis == 0 ? childControlWidth : childControlHeight;
    // A child the group doesn't control counts with its current size, so its minimum and preferred
    // sizes are the same here.
    if (!controlled) return axis == 0 ? child.size().x : child.size().y;
    return preferred ? LayoutUtility::GetPreferredSize(child, axis) : LayoutUtility::GetMinSize(child, axis);
}

// Across, the widest child decides; down, the heights add up with one gap fewer than there are
// children. Three children of 20 with spacing 5 and no padding give 70. With no children only the
// padding remains.
float VerticalLayoutGroup::Total(int axis, bool preferred) const {
    auto kids = Children();
    if (axis == 0) {
        float w = 0;
        for (auto* k : kids) w = std::max(w, ChildSize(*k, 0, preferred));
        return w + paddingLeft + paddingRight;
    }
    float h = paddingTop + paddingBottom;
    for (auto* k : kids) h += ChildSize(*k, 1, preferred);
    if (kids.size() > 1) h += spacing * static_cast<float>(kids.size() - 1);
    return h;
}

float VerticalLayoutGroup::MinSize(int axis) const { return Total(axis, false); }
float VerticalLayoutGroup::PreferredSize(int axis) const { return Total(axis, true); }

namespace {
// Places a child along one axis: `pos` is the distance of its near edge (left or top) from the
// group's near edge. Anchors go to that edge so the child stays put when the group resizes.
void Place(RectTransform& child, int axis, float pos, float size) {
    // Starting from the current position keeps the other axis as its own pass left it.
    Vector2 anchoredPosition = child.anchoredPosition;
    if (axis == 0) {
        child.anchorMin.x = child.anchorMax.x = 0.0f;
        child.sizeDelta.x = size;
        anchoredPosition.x = pos + child.pivot.x * size;
    } else {
        child.anchorMin.y = child.anchorMax.y = 1.0f;
        child.sizeDelta.y = size;
        // Y grows upwards, so distances from the top edge are negative. With pos 10, size 40 and
        // pivot 0.5 the pivot lands at -10 - 20 = -30.
        anchoredPosition.y = -pos - (1.0f - child.pivot.y) * size;
    }
    child.SetAnchoredPosition(anchoredPosition);
}
}  // namespace

void VerticalLayoutGroup::SetLayoutHorizontal() {
    auto* self = GetComponent<RectTransform>();
    if (!self) return;
    float inner = self->size().x - paddingLeft - paddingRight;
    for (auto* k : Children()) {
        float w = ChildSize(*k, 0, true);
        if (childForceExpandWidth && childControlWidth) w = std::max(w, inner);
        // Negative when the child is wider than the space inside the padding; a fraction of 0.5
        // then lets it overhang equally on both sides.
        float free = inner - w;
        Place(*k, 0, paddingLeft + free * HorizontalFraction(childAlignment), w);
    }
}

void VerticalLayoutGroup::SetLayoutVertical() {
    auto* self = GetComponent<RectTransform>();
    if (!self) return;
    auto kids = Children();
    std::vector<float> heights;
    float used = 0;
    for (auto* k : kids) {
        heights.push_back(ChildSize(*k, 1, true));
        used += heights.back();
    }
    if (kids.size() > 1) used += spacing * static_cast<float>(kids.size() - 1);
    float inner = self->size().y - paddingTop - paddingBottom;
    float free = inner - used;
    float start = paddingTop;
    // Spare height goes in equal shares to the children, but only when the group controls their
    // heights. Inner height 200, two children of 50 and spacing 10 leave 90, so each grows by 45
    // to 95 and the column fills exactly. Otherwise alignment shifts the whole column, and one
    // that is too tall starts at the top padding and runs past the bottom.
    if (free > 0 && childForceExpandHeight && childControlHeight && !kids.empty()) {
        float extra = free / static_cast<float>(kids.size());
        for (float& h : heights) h += extra;
    } else if (free > 0) {
        start += free * VerticalFraction(childAlignment);
    }
    float y = start;
    for (size_t i = 0; i < kids.size(); ++i) {
        Place(*kids[i], 1, y, heights[i]);
        y += heights[i] + spacing;
    }
}

}  // namespace eng
