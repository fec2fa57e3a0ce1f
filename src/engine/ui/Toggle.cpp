/*
 * Clicks and code both change the value through SetIsOn, which updates the check graphic before
 * raising the signal, so listeners find it already matching. Setting the current value again does
 * nothing.
 */
#include "engine/ui/Toggle.h"

#include "engine/content/ComponentRegistry.h"

namespace eng {

ENG_COMPONENT(Toggle, "Toggle") {
    RegisterSelectableFields<Toggle>(r);
    r.Field("isOn", &Toggle::isOn).Field("graphic", &Toggle::graphic);
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn);
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (isOn == on) return;
    isOn = on;
    ShowGraphic();
    if (notify) onValueChanged(isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (CanInteract()) SetIsOn(!isOn);
}

}  // namespace eng
