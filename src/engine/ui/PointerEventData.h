// eng::PointerEventData: the state of one pointer as the event system tracks it from press to
// release, handed to every pointer event handler: positions, the current hit, and the objects that
// took the press, the click and the drag.
#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"

namespace eng {

struct PointerEventData {
    int pointerId = 0;
    Vector2 position{};       // screen pixels, origin bottom-left
    Vector2 delta{};          // movement since the previous event of this pointer
    Vector2 pressPosition{};  // where the press started
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<SceneObject> pointerEnter;     // topmost object under the pointer
    Ref<SceneObject> pointerPress;     // object that took the press (receives the release)
    Ref<SceneObject> rawPointerPress;  // object hit at the press, handler or not
    Ref<SceneObject> pointerClick;     // click handler found at the press
    Ref<SceneObject> pointerDrag;      // drag handler found at the press
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    bool pressed = false;  // between down and up
    int clickCount = 0;
    double clickTime = 0.0;
    // A handler may set this to stop the event bubbling further up (only up to the first handler
    // anyway; kept for handlers that call others).
    bool used = false;
};

}  // namespace eng
