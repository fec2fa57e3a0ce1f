// eng::ContentSizeFitter: sizes its own rect to what its content asks for (the minimum or the
// preferred size of its texts, images or layout group), per axis. The canvas runs it every layout
// pass; call SetLayoutVertical() after changing the content to resize at once.
#pragma once
#include "engine/core/Component.h"
#include "engine/ui/LayoutController.h"

namespace eng {

enum class FitMode : int { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public Component, public ILayoutController {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

private:
    void Fit(int axis);
};

}  // namespace eng
