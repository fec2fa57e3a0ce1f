// InputManager: turns the UI event system's pointer events on the full-screen input surface into
// the per-frame flags of Data.input, so the level and the cursor can ask once per frame whether a
// press began, is held or ended. It sits on the surface's receiver object behind the game's
// buttons: a touch that a button takes never reaches it. Positions come from the platform's one
// pointer position, so several fingers are not told apart. The one-frame flags are cleared at the
// end of every frame.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventHandlers.h"

class InputManager : public eng::Component,
                     public eng::IPointerDownHandler,
                     public eng::IPointerUpHandler,
                     public eng::IPointerClickHandler,
                     public eng::IBeginDragHandler,
                     public eng::IDragHandler,
                     public eng::IEndDragHandler {
public:
    // Called by the main component once per frame after start-up: refreshes pointerDownPosition.
    void UpdateEvent();

    void OnPointerDown(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;
    void OnPointerClick(eng::PointerEventData& e) override;
    void OnBeginDrag(eng::PointerEventData& e) override;
    void OnDrag(eng::PointerEventData& e) override;
    void OnEndDrag(eng::PointerEventData& e) override;

    void Awake() override;
    // Clears the one-frame flags (the engine's end of frame calls it).
    static void ClearFrameFlags();
    // The platform's pointer position (screen pixels, z 0).
    eng::Vector3 PointerPosition() const;

private:
    eng::Connection _endOfFrame;
};
