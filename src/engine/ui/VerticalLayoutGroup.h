// eng::VerticalLayoutGroup: stacks the active children of its rect from the top down, with padding
// and spacing. Children keep their own heights unless `childControlHeight` is set (then they get
// their preferred height); widths likewise. Force-expand spreads leftover space over the children.
// The canvas runs it every layout pass; call SetLayoutVertical() after changing a child's size to
// settle the positions at once.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/TextAnchor.h"

namespace eng {

class RectTransform;

class VerticalLayoutGroup : public Component, public ILayoutController {
public:
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    // Sizes the group asks for: padding plus the children (stacked vertically, widest across).
    float MinSize(int axis) const;
    float PreferredSize(int axis) const;

private:
    std::vector<RectTransform*> Children() const;
    float ChildSize(RectTransform& child, int axis, bool preferred) const;
    float Total(int axis, bool preferred) const;
};

}  // namespace eng
