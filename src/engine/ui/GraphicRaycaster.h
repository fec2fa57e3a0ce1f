// eng::GraphicRaycaster: the hit tester of a canvas. It reports the canvas's graphics that are raycast
// targets and lie under the pointer, front to back (the graphic drawn last first). Put it on the
// canvas's object; a canvas without one lets pointers through to the hit testers behind the UI.
#pragma once
#include "engine/ui/HitTester.h"

namespace eng {

class Canvas;
class Graphic;

class GraphicRaycaster : public HitTester {
public:
    void Raycast(const PointerEventData& event, std::vector<RaycastResult>& hits) override;
    bool IsUi() const override { return true; }
    int priority() const override;
    Canvas* canvas() const;

private:
    std::vector<Graphic*> _graphics;  // Raycast's list, kept between calls
};

}  // namespace eng
