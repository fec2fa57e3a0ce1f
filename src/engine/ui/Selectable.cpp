/*
 * Pointer events and SetInteractable change two flags, pressed and inside, and ApplyTint then
 * picks the target graphic's colour from them. Disabled wins over pressed, and pressed shows only
 * while the pointer is also inside.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"

namespace eng {

void Selectable::SetInteractable(bool on) {
    interactable = on;
    // Dropping the press keeps the pressed tint from returning when the widget becomes
    // interactable again.
    if (!on) _pressed = false;
    ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    if (!interactable) g->SetStateTint(disabledColor);
    else if (_pressed && _inside) g->SetStateTint(pressedColor);
    else g->SetStateTint(normalColor);
}

void Selectable::Awake() {
    // By convention the graphic on the widget's own object is its target when none is set.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyTint(); }

void Selectable::OnDisable() {
    _pressed = false;
    _inside = false;
    if (Graphic* g = targetGraphic.get()) g->SetStateTint(normalColor);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!CanInteract()) return;
    _pressed = true;
    _inside = true;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    _pressed = false;
    ApplyTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _inside = true;
    ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    // The press is kept, so dragging back inside before the release shows the pressed tint again.
    _inside = false;
    ApplyTint();
}

}  // namespace eng
