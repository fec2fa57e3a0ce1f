/*
 * Turns the frame's pointer events into handler calls on scene objects. UiEvents settles the
 * canvas layout first, so hit tests work on current rects, then feeds the events one by one to
 * ProcessPointer. That hit-tests the position, stores the front hit in the pointer's own record
 * and hands over to the down, move or up phase. The record carries the press, click and drag
 * targets from phase to phase, so without a press no drag or release reaches a handler.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/platform/InputState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HitTester.h"

namespace eng {

// Stops only exceptions derived from std::exception; anything else thrown passes on to the caller.
void EventSystem::Guard(Component* c, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Exception(e, "[EventSystem] handler " + c->TypeName() + " on " + c->sceneObject()->Path());
    }
}

void EventSystem::LayoutCanvases() {
    std::vector<Canvas*> canvases = std::move(_canvasesScratch);  // taken out while in use
    Canvas::ActiveIn(_engine.scene(), canvases);
    for (Canvas* c : canvases) c->Layout();
    _canvasesScratch = std::move(canvases);
}

void EventSystem::UiEvents() {
    LayoutCanvases();
    InputState* input = InputState::Of(_engine);
    if (!input) return;
    // Copied: a handler may push new (synthetic) events, which belong to the next frame. The copy
    // is taken out of the member while in use, so a nested call cannot disturb it.
    std::vector<PointerEvent> events = std::move(_eventsScratch);
    events.assign(input->pointerEvents().begin(), input->pointerEvents().end());
    for (const PointerEvent& e : events) ProcessPointer(e);
    _eventsScratch = std::move(events);
}

void EventSystem::RaycastAll(const PointerEventData& event, std::vector<RaycastResult>& out) const {
    // Buffers kept between calls (taken out while in use, so a nested call gets fresh ones).
    std::vector<HitTester*> testers = std::move(_testersScratch);
    HitTester::Active(testers);
    // Keeps only the testers that live in this engine's scene.
    std::erase_if(testers, [&](HitTester* h) { return h->sceneObject()->scene() != &_engine.scene(); });
    // Enable serials are unique, so this order is total and needs no stable (allocating) sort.
    std::sort(testers.begin(), testers.end(), [](HitTester* a, HitTester* b) {
        // UI wins whatever the priorities: a UI tester of priority 0 sorts before a non-UI one of
        // priority 50. Within a group the higher priority goes first, and ties go to the tester
        // enabled earlier.
        if (a->IsUi() != b->IsUi()) return a->IsUi();
        if (a->priority() != b->priority()) return a->priority() > b->priority();
        return a->enableSerial() < b->enableSerial();
    });
    for (HitTester* h : testers) {
        Ref<HitTester> alive(h);
        try {
            h->Raycast(event, out);
        } catch (const std::exception& e) {
            Log::Exception(e, "[EventSystem.RaycastAll] hit tester " + h->TypeName());
        }
        // A tester destroyed by its own raycast ends the loop, as the remaining raw pointers may
        // be stale too. Hits gathered so far stay in `out`.
        if (!alive) break;
    }
    _testersScratch = std::move(testers);
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it == _pointers.end() ? nullptr : &it->second;
}

// Answers from the last event processed for this pointer, without a new hit test; false for an
// unknown pointer or when the hit object is gone.
bool EventSystem::IsPointerOverUi(int pointerId) const {
    const PointerEventData* p = pointer(pointerId);
    return p && p->pointerCurrentRaycast.module && p->pointerCurrentRaycast.object &&
           p->pointerCurrentRaycast.module->IsUi();
}

void EventSystem::SetSelected(SceneObject* object) {
    if (_selected.get() == object) return;
    Ref<SceneObject> old = _selected;
    // Stored before the handlers run, so they already see the new selection, and selecting the
    // same object again from inside one returns at once.
    _selected = object;
    if (old) Execute<IDeselectHandler>(old.get(), [](IDeselectHandler& h) { h.OnDeselect(); });
    if (object) Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

// Compares the ancestor chains of the old and new object; shared ancestors get no call. Going from
// A > B > C to A > D exits C, then B, and enters D, while A hears nothing.
void EventSystem::UpdateEnterExit(PointerEventData& data, SceneObject* now) {
    SceneObject* before = data.pointerEnter.get();
    if (before == now) return;
    auto chain = [](SceneObject* o) {
        std::vector<SceneObject*> v;
        for (; o; o = o->parent()) v.push_back(o);
        return v;
    };
    std::vector<SceneObject*> oldChain = chain(before), newChain = chain(now);
    auto contains = [](const std::vector<SceneObject*>& v, SceneObject* o) {
        return std::find(v.begin(), v.end(), o) != v.end();
    };
    // Exits bottom-up on what is no longer under the pointer, then enters top-down.
    std::vector<Ref<SceneObject>> exits, enters;
    for (SceneObject* o : oldChain)
        if (!contains(newChain, o)) exits.emplace_back(o);
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
        if (!contains(oldChain, *it)) enters.emplace_back(*it);
    data.pointerEnter = now;
    for (auto& o : exits) Execute<IPointerExitHandler>(o.get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    for (auto& o : enters)
        Execute<IPointerEnterHandler>(o.get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::ProcessPointer(const PointerEvent& event) {
    // Returns before a record is created, so pointer() stays nullptr for these buttons.
    if (event.pointerId == kMouseRight || event.pointerId == kMouseMiddle) return;
    PointerEventData& d = _pointers[event.pointerId];
    d.pointerId = event.pointerId;
    d.delta = event.position - d.position;
    d.position = event.position;
    d.used = false;

    std::vector<RaycastResult> hits = std::move(_hitsScratch);
    hits.clear();
    RaycastAll(d, hits);
    // With no hit the result is empty and `over` becomes null, which makes a down or move exit
    // whatever the pointer was on.
    d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    hits.clear();
    _hitsScratch = std::move(hits);
    SceneObject* over = d.pointerCurrentRaycast.object.get();

    switch (event.phase) {
        case PointerPhase::Down: PointerDown(d, over); break;
        case PointerPhase::Move: PointerMove(d, over); break;
        case PointerPhase::Up: PointerUp(d, over, event.touch); break;
    }
}

void EventSystem::PointerDown(PointerEventData& d, SceneObject* over) {
    UpdateEnterExit(d, over);
    d.pressed = true;
    d.eligibleForClick = true;
    d.dragging = false;
    // Drops the jump from the pointer's previous position, which for a finger may be where an
    // earlier touch ended.
    d.delta = {};
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    // The down handlers run before the focus check below, so an object that selects itself when
    // pressed keeps the selection.
    SceneObject* pressed =
        ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    if (!pressed) pressed = FindHandlerObject<IPointerClickHandler>(over);
    // A press elsewhere takes the focus away from a text field.
    if (_selected && pressed != _selected.get()) SetSelected(nullptr);
    double now = _engine.time.unscaledTime();
    if (pressed && pressed == d.pointerPress.get() && now - d.clickTime < 0.3) ++d.clickCount;
    else d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = pressed;
    d.rawPointerPress = over;
    // Click and drag targets are looked up separately from the press, so a button inside a
    // draggable list can take the press and click while the list takes the drag.
    d.pointerClick = FindHandlerObject<IPointerClickHandler>(over);
    d.pointerDrag = FindHandlerObject<IDragHandler>(over);
    if (d.pointerDrag)
        Execute<IInitializePotentialDragHandler>(d.pointerDrag.get(), [&](IInitializePotentialDragHandler& h) {
            h.OnInitializePotentialDrag(d);
        });
}

void EventSystem::PointerMove(PointerEventData& d, SceneObject* over) {
    UpdateEnterExit(d, over);
    if (!d.pressed || !d.pointerDrag) return;
    if (!d.dragging) {
        Vector2 moved = d.position - d.pressPosition;
        // Compares squares to avoid a root: at a threshold of 10, a move of (6, 8) gives 36 + 64 =
        // 100 and just starts the drag.
        bool far = moved.SqrMagnitude() >= pixelDragThreshold * pixelDragThreshold;
        if (!d.useDragThreshold || far) {
            // Begin handlers still see `dragging` false; the same move then goes on to deliver the
            // first drag step.
            Execute<IBeginDragHandler>(d.pointerDrag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
            d.dragging = true;
        }
    }
    if (d.dragging) {
        // A drag that belongs to another object than the press cancels the press.
        if (d.pointerPress && d.pointerPress != d.pointerDrag) {
            // The up is sent now and the press cleared, so the later release sends neither a
            // second up nor a click. If press and drag share one object the press survives, and a
            // click can still follow the drag.
            Execute<IPointerUpHandler>(d.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.eligibleForClick = false;
            d.pointerPress = nullptr;
            d.rawPointerPress = nullptr;
        }
        // Checked again because the handlers above may have destroyed the drag object.
        if (d.pointerDrag) Execute<IDragHandler>(d.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(d); });
    }
}

// For the mouse a release leaves enter and exit alone; they catch up on its next press or move.
void EventSystem::PointerUp(PointerEventData& d, SceneObject* over, bool touch) {
    if (!d.pressed) return;  // a release we never saw pressed (it began before we ran)
    // Does nothing when a drag has already cancelled the press.
    Execute<IPointerUpHandler>(d.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    SceneObject* clickHere = FindHandlerObject<IPointerClickHandler>(over);
    if (d.pointerClick && d.pointerClick.get() == clickHere && d.eligibleForClick)
        Execute<IPointerClickHandler>(clickHere, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (d.dragging) {
        // The drop comes before the end of the drag, while the record still names the dragged
        // object.
        ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(d); });
        Execute<IEndDragHandler>(d.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    }
    // Reset only after the handlers have run, since they read these fields from the record.
    d.pressed = false;
    d.eligibleForClick = false;
    d.dragging = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerClick = nullptr;
    d.pointerDrag = nullptr;
    // A finger that lifts is gone; the mouse stays where it is.
    if (touch) UpdateEnterExit(d, nullptr);
}

}  // namespace eng
