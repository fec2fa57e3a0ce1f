/*
 * Sizes an object's own rect to the minimum or preferred size LayoutUtility reports, one axis at a
 * time, leaving Unconstrained axes as they are.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace eng {

ENG_COMPONENT(ContentSizeFitter, "ContentSizeFitter") {
    // These numbers must match the FitMode enumerators, or loaded content would select the wrong
    // mode.
    std::vector<std::pair<std::string, int>> modes = {{"Unconstrained", 0}, {"MinSize", 1}, {"PreferredSize", 2}};
    r.EnumField("horizontalFit", &ContentSizeFitter::horizontalFit, modes)
        .EnumField("verticalFit", &ContentSizeFitter::verticalFit, modes);
}

// Axis 0 is horizontal and 1 vertical.
void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    auto* rt = GetComponent<RectTransform>();
    if (mode == FitMode::Unconstrained || !rt) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                          : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? Axis::Horizontal : Axis::Vertical, size);
}

}  // namespace eng
