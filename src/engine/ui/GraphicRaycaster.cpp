/*
 * Hit-tests one canvas for the event system. Raycast has the canvas on the same object collect its
 * graphics, walks them backwards so that the last drawn is reported first, and appends to the
 * caller's list.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace eng {

ENG_COMPONENT(GraphicRaycaster, "GraphicRaycaster") {}

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }

int GraphicRaycaster::priority() const {
    Canvas* c = canvas();
    // The sorting order ranks canvases against each other in RaycastAll.
    return c ? c->sortingOrder : 0;
}

void GraphicRaycaster::Raycast(const PointerEventData& event, std::vector<RaycastResult>& hits) {
    Canvas* c = canvas();
    if (!c) return;
    // Kept between calls (taken out while in use): nothing allocated per pointer event.
    std::vector<Graphic*> graphics = std::move(_graphics);
    graphics.clear();
    c->CollectGraphics(graphics);
    // Counts down for skipped graphics too, so it reflects draw position: of three graphics the
    // last has depth 3, the first 1.
    int depth = static_cast<int>(graphics.size());
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it, --depth) {
        Graphic* g = *it;
        if (!g->raycastTarget || !g->HitTest(event.position)) continue;
        RaycastResult r;
        r.object = g->sceneObject();
        r.module = this;
        r.distance = 0.0f;
        // The position in the shared list, which may already hold hits from other testers.
        r.index = static_cast<int>(hits.size());
        r.depth = depth;
        r.sortingOrder = c->sortingOrder;
        r.worldPosition = Vector3{event.position.x, event.position.y, g->transform()->position().z};
        r.worldNormal = Vector3::back();
        r.screenPosition = event.position;
        hits.push_back(r);
    }
    _graphics = std::move(graphics);
}

}  // namespace eng
