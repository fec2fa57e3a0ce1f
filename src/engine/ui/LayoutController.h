// eng::ILayoutController: a component that sets sizes or positions of rect transforms (its own, like
// a content-size fitter, or its children's, like a layout group). The canvas calls every controller
// on each layout pass, parents before children; code may also call one on demand after a change.
#pragma once

namespace eng {

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

}  // namespace eng
