/*
 * Raises onClick on a pointer click, provided CanInteract() holds at that moment.
 */
#include "engine/ui/Button.h"

#include "engine/content/ComponentRegistry.h"

namespace eng {

ENG_COMPONENT(Button, "Button") { RegisterSelectableFields<Button>(r); }

void Button::OnPointerClick(PointerEventData&) {
    if (CanInteract()) onClick();
}

}  // namespace eng
