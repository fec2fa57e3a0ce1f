// eng::Button: a selectable that raises `onClick` when a press and its release both land on it.
#pragma once
#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Button : public Selectable, public IPointerClickHandler {
public:
    Signal<> onClick;
    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace eng
