// The header bar at the top of the screen that shows each level's title.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class RectTransform;
class Text;
class Transform;
}  // namespace eng

class UiHeader final : public eng::Component {
public:
    eng::Ref<eng::RectTransform> root;
    eng::Ref<eng::Text> text;
    eng::Ref<eng::Transform> bottom;  // the bar's lower edge (the top wall sits below it)

    void SetText(const std::string& message);
};
