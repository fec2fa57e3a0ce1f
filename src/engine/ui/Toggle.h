// eng::Toggle: an on/off switch. A click flips `isOn`; its check graphic is shown while it is on,
// and `onValueChanged` is raised with the new value whenever it changes.
#pragma once
#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn = true;
    Ref<Graphic> graphic;  // the check mark
    Signal<bool> onValueChanged;

    // Sets the value; raises onValueChanged when it changed and `notify` is set.
    void SetIsOn(bool on, bool notify = true);
    void OnPointerClick(PointerEventData& e) override;
    void Awake() override;

private:
    void ShowGraphic();
};

}  // namespace eng
