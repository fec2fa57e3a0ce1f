// Pointer event handler interfaces. A component implements the ones it cares about; the event system
// finds the first component implementing the interface on the hit object or its nearest ancestor
// (events bubble up to parents) and calls it.
#pragma once
#include "engine/ui/PointerEventData.h"

namespace eng {

class IEventHandler {
public:
    virtual ~IEventHandler() = default;
};

class IPointerEnterHandler : public virtual IEventHandler {
public:
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler : public virtual IEventHandler {
public:
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler : public virtual IEventHandler {
public:
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler : public virtual IEventHandler {
public:
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler : public virtual IEventHandler {
public:
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler : public virtual IEventHandler {
public:
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler : public virtual IEventHandler {
public:
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler : public virtual IEventHandler {
public:
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IDropHandler : public virtual IEventHandler {
public:
    virtual void OnDrop(PointerEventData& e) = 0;
};

}  // namespace eng

namespace eng {

// Selection: the event system's selected object changes on presses (text fields take focus).
class ISelectHandler : public virtual IEventHandler {
public:
    virtual void OnSelect() = 0;
};
class IDeselectHandler : public virtual IEventHandler {
public:
    virtual void OnDeselect() = 0;
};

}  // namespace eng
