// eng::LayoutElement: overrides the sizes layout groups and fitters read for its object (-1 leaves
// a size to the content), or takes the object out of its parent's layout altogether.
#pragma once
#include "engine/core/Component.h"

namespace eng {

class RectTransform;

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
};

// Sizes of a rect as layout sees them (axis 0 width, 1 height): the largest of what its content
// asks for (texts, images, layout groups) unless a LayoutElement sets it.
namespace LayoutUtility {
float GetMinSize(const RectTransform& rect, int axis);
float GetPreferredSize(const RectTransform& rect, int axis);
bool IgnoresLayout(const RectTransform& rect);
}  // namespace LayoutUtility

}  // namespace eng
