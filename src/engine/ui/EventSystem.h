// eng::EventSystem: delivers pointer events to the UI and to the pluggable hit testers. In the
// engine's UiEvents phase it lays out every canvas, then takes this frame's pointer events from
// InputState in arrival order and, for each, hit-tests the UI front to back and then the other hit
// testers; the first hit decides where the event goes:
//
//   down     pointer-down handler of the hit object or its nearest ancestor (else its click
//            handler) takes the press; the drag handler found the same way is remembered
//   move     enter/exit as the hit changes; while pressed, the drag begins once the pointer has
//            moved `pixelDragThreshold` pixels, and every later move is a drag step
//   up       pointer-up goes to the object that took the press, wherever the pointer is now; a
//            click follows only when the release is over the same click handler that took the
//            press; a drop goes to the hit object and the drag ends
//
// All components on the receiving object that implement the handler are called. A handler that
// throws is logged and the delivery goes on. Mouse right and middle buttons are ignored: the game is
// played with one finger.
#pragma once
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/InputState.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace eng {

struct PointerEvent;
class Canvas;
class HitTester;

class EventSystem final : public EngineSystem {
public:
    explicit EventSystem(Engine& engine) : _engine(engine) {}
    void UiEvents() override;

    static EventSystem* Of(Engine& engine) { return engine.GetSystem<EventSystem>(); }

    // Pixels a pressed pointer must travel before a drag begins.
    float pixelDragThreshold = 10.0f;

    // Delivers one pointer event now (UiEvents does this for InputState's events).
    void ProcessPointer(const PointerEvent& event);
    // Every hit at `event.position`: UI front to back first, then the other hit testers.
    void RaycastAll(const PointerEventData& event, std::vector<RaycastResult>& out) const;
    // Lays out every canvas of the scene now.
    void LayoutCanvases();

    // The state of a pointer the system has seen, or nullptr.
    const PointerEventData* pointer(int pointerId) const;
    // True while some pointer is over a UI graphic (not just a background hit tester).
    bool IsPointerOverUi(int pointerId) const;

    SceneObject* selected() const { return _selected.get(); }
    void SetSelected(SceneObject* object);

    // The first enabled component implementing H on `object` or its nearest ancestor's object.
    template <class H>
    static SceneObject* FindHandlerObject(SceneObject* object) {
        for (SceneObject* o = object; o; o = o->parent())
            if (HasHandler<H>(o)) return o;
        return nullptr;
    }
    template <class H>
    static bool HasHandler(SceneObject* o) {
        if (!o) return false;
        for (auto& c : o->components())
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return true;
        return false;
    }
    // Calls fn on every enabled component of `object` implementing H; false when there was none.
    template <class H, class F>
    static bool Execute(SceneObject* object, F&& fn) {
        if (!object) return false;
        // Handles taken first (handlers may add or destroy components); the first few without a
        // heap allocation, as pointer events arrive every frame.
        Ref<Component> few[4];
        std::vector<Ref<Component>> more;
        size_t count = 0;
        for (auto& c : object->components())
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) {
                if (count < 4) few[count] = c.get();
                else more.emplace_back(c.get());
                ++count;
            }
        auto call = [&](const Ref<Component>& t) {
            if (Component* c = t.get(); c && c->isActiveAndEnabled()) Guard(c, [&] { fn(*dynamic_cast<H*>(c)); });
        };
        for (size_t i = 0; i < count && i < 4; ++i) call(few[i]);
        for (auto& t : more) call(t);
        return count > 0;
    }
    // Executes on the nearest object (this or an ancestor) with a handler; returns that object.
    template <class H, class F>
    static SceneObject* ExecuteHierarchy(SceneObject* object, F&& fn) {
        SceneObject* o = FindHandlerObject<H>(object);
        if (o) Execute<H>(o, fn);
        return o;
    }

private:
    static void Guard(Component* c, const std::function<void()>& fn);
    void UpdateEnterExit(PointerEventData& data, SceneObject* now);
    // The phases of a pointer event, on the pointer's data and what it is over now.
    void PointerDown(PointerEventData& d, SceneObject* over);
    void PointerMove(PointerEventData& d, SceneObject* over);
    void PointerUp(PointerEventData& d, SceneObject* over, bool touch);

    Engine& _engine;
    std::map<int, PointerEventData> _pointers;
    Ref<SceneObject> _selected;
    // Buffers reused from frame to frame so pointer handling allocates nothing.
    std::vector<PointerEvent> _eventsScratch;
    std::vector<RaycastResult> _hitsScratch;
    mutable std::vector<HitTester*> _testersScratch;
    std::vector<Canvas*> _canvasesScratch;
};

}  // namespace eng
