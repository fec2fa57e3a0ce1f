// eng::Selectable: base of the interactive widgets (button, toggle, text input). It tracks whether
// the pointer is over it and pressed, and tints its target graphic for the normal, pressed and
// disabled states. A widget that is not `interactable` ignores presses and clicks.
#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace eng {

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool isPressed() const { return _pressed; }
    bool isPointerInside() const { return _inside; }
    void SetInteractable(bool on);

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Interactable, enabled and on an active object.
    bool CanInteract() const { return interactable && isActiveAndEnabled(); }
    void ApplyTint();

private:
    bool _pressed = false;
    bool _inside = false;
};

// Registers the fields every selectable has; call first in a widget's ENG_COMPONENT block.
template <class T, class R>
void RegisterSelectableFields(R& r) {
    r.Field("interactable", static_cast<bool T::*>(&T::interactable))
        .Field("targetGraphic", static_cast<Ref<Graphic> T::*>(&T::targetGraphic))
        .Field("normalColor", static_cast<Color T::*>(&T::normalColor))
        .Field("pressedColor", static_cast<Color T::*>(&T::pressedColor))
        .Field("disabledColor", static_cast<Color T::*>(&T::disabledColor));
}

}  // namespace eng
