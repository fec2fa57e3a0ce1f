// InputData: the pointer state of the current frame, as InputManager writes it and the level and
// the cursor read it. One-frame flags are true only in the frame of their event; `pointerDown`
// and `drag` hold from one event to the next. Positions are screen pixels, origin bottom-left, z 0.
#pragma once
#include "engine/math/Vector3.h"

struct InputData {
    bool justPointerDown = false;
    bool pointerDown = false;
    bool justPointerUp = false;
    bool clicked = false;
    eng::Vector3 justPointerDownPosition{};
    eng::Vector3 pointerDownPosition{};
    eng::Vector3 justPointerUpPosition{};
    eng::Vector3 clickPosition{};
    bool justBeginDrag = false;
    bool drag = false;
    bool justEndDrag = false;
};
