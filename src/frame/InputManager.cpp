/*
 * Records pointer events in the shared Data::input and wipes its one-frame flags when the engine
 * signals the end of the frame. The handlers leave that clearing to the signal, so a press and
 * release within one frame leave justPointerDown and justPointerUp both true while pointerDown is
 * already false. Positions are read from the platform's input state at the moment of the call, not
 * from the event argument.
 */
#include "frame/InputManager.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/InputState.h"
#include "frame/Data.h"

ENG_COMPONENT(InputManager, "InputManager") {}

eng::Vector3 InputManager::PointerPosition() const {
    eng::InputState* in = hasEngine() ? eng::InputState::Of(engine()) : nullptr;
    // The fallback (0, 0, 0) reads the same as a pointer in the bottom-left corner.
    if (!in) return {};
    eng::Vector2 p = in->pointerPosition();
    return {p.x, p.y, 0.0f};
}

void InputManager::Awake() {
    // Bound to the component's life, not to its enabled state: flags set just before a disable
    // must still be cleared at the end of that frame.
    if (hasEngine()) _endOfFrame = engine().endOfFrame().Connect([] { ClearFrameFlags(); });
}

void InputManager::ClearFrameFlags() {
    InputData& d = Data::input;
    d.justPointerDown = false;
    d.justPointerUp = false;
    d.clicked = false;
    d.justBeginDrag = false;
    d.justEndDrag = false;
}

// Runs whether or not the pointer is pressed, so pointerDownPosition moves between presses too,
// while justPointerDownPosition keeps where the press began.
void InputManager::UpdateEvent() { Data::input.pointerDownPosition = PointerPosition(); }

void InputManager::OnPointerDown(eng::PointerEventData&) {
    InputData& d = Data::input;
    eng::Vector3 p = PointerPosition();
    d.justPointerDown = true;
    d.justPointerDownPosition = p;
    d.pointerDown = true;
    d.pointerDownPosition = p;
}

void InputManager::OnPointerClick(eng::PointerEventData&) {
    Data::input.clicked = true;
    Data::input.clickPosition = PointerPosition();
}

void InputManager::OnPointerUp(eng::PointerEventData&) {
    InputData& d = Data::input;
    d.justPointerUp = true;
    d.justPointerUpPosition = PointerPosition();
    d.pointerDown = false;
}

void InputManager::OnBeginDrag(eng::PointerEventData&) {
    Data::input.justBeginDrag = true;
    Data::input.drag = true;
}

void InputManager::OnDrag(eng::PointerEventData&) {}

void InputManager::OnEndDrag(eng::PointerEventData&) {
    Data::input.drag = false;
    Data::input.justEndDrag = true;
}
