/*
 * Sizes and positions are derived on demand from the anchors, pivot and size delta, walking up
 * through parentRect, so no computed rectangle is stored. ApplyLayout is the link to the Transform
 * and works both ways: it first takes up an outside move as a new anchored position, then writes
 * the position the anchors call for. The version and reference point it remembers are what tell an
 * outside move from its own write. Screen tests run the other way, from a pixel back into local
 * space.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Ray.h"

namespace eng {

ENG_COMPONENT(RectTransform, "RectTransform") {
    r.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

RectTransform* RectTransform::parentRect() const {
    SceneObject* o = sceneObject();
    if (!o || _isRoot) return nullptr;
    SceneObject* p = o->parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
    // The anchors' span of the parent is added to the size delta: anchors 0 to 1 in a parent 800
    // wide with delta -20 give width 780, and pivot 0.5 puts x at -390.
    Vector2 s = sizeDelta;
    if (RectTransform* p = parentRect()) {
        Vector2 ps = p->size();
        s.x += (anchorMax.x - anchorMin.x) * ps.x;
        s.y += (anchorMax.y - anchorMin.y) * ps.y;
    }
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vector2 RectTransform::AnchorReference() const {
    RectTransform* p = parentRect();
    if (!p) return {};
    Rect pr = p->rect();
    // Measured from the parent's pivot: a parent 800 wide with pivot 0.5 starts at -400, so
    // anchors 0.25 and 0.75 give -200 and 200, and this element's pivot 0 picks -200.
    Vector2 lo{pr.x + anchorMin.x * pr.width, pr.y + anchorMin.y * pr.height};
    Vector2 hi{pr.x + anchorMax.x * pr.width, pr.y + anchorMax.y * pr.height};
    return {lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
}

void RectTransform::ApplyLayout() {
    Transform* t = transform();
    if (!t || _isRoot) return;
    // An outside move is measured against the old reference, the one in force when it was made:
    // with reference 100, a move to 130 means anchored 30, and if the reference is now 200 the
    // element ends at 230. On the first call nothing is synced yet, so the authored anchored
    // position wins.
    Vector3 lp = t->localPosition();
    // Someone moved the Transform since we last wrote it: that move is the new anchored position.
    if (_synced && t->version() != _syncedVersion)
        anchoredPosition = Vector2{lp.x - _syncedReference.x, lp.y - _syncedReference.y};
    Vector2 ref = AnchorReference();
    Vector3 want{ref.x + anchoredPosition.x, ref.y + anchoredPosition.y, lp.z};
    if (!(want == lp)) t->SetLocalPosition(want);
    _synced = true;
    // Read after the write above, so that our own change of the Transform is not taken for an
    // outside move next time.
    _syncedVersion = t->version();
    _syncedReference = ref;
}

void RectTransform::Awake() { ApplyLayout(); }

void RectTransform::SetAnchoredPosition(Vector2 p) {
    ApplyLayout();  // take up any pending Transform move first, so it is not applied afterwards
    anchoredPosition = p;
    ApplyLayout();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    float parentSize = 0.0f;
    if (RectTransform* p = parentRect()) parentSize = i == 0 ? p->size().x : p->size().y;
    // Solves the sum in rect() for the delta: size 300 with span 0.5 of a parent 800 wide needs
    // -100. The element's own reference point does not depend on its size, so only the children
    // need placing again.
    float span = i == 0 ? (anchorMax.x - anchorMin.x) : (anchorMax.y - anchorMin.y);
    (i == 0 ? sizeDelta.x : sizeDelta.y) = size - span * parentSize;
    ApplyChildLayouts();
}

void RectTransform::ApplyChildLayouts() {
    SceneObject* o = sceneObject();
    if (!o) return;
    for (size_t i = 0; i < o->childCount(); ++i)
        if (auto* rt = o->GetChild(i)->GetComponent<RectTransform>()) {
            // A child without a RectTransform ends the descent, just as parentRect looks no
            // further than the direct parent.
            rt->ApplyLayout();
            rt->ApplyChildLayouts();
        }
}

void RectTransform::SetSize(Vector2 size) {
    SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
    SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    SetAnchoredPosition({0, 0});
}

void RectTransform::SetRootSize(Vector2 size) {
    // Makes parentRect return null and ApplyLayout leave the Transform alone, so the size delta is
    // the whole size.
    _isRoot = true;
    anchorMin = anchorMax = {0.5f, 0.5f};
    sizeDelta = size;
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    Rect r = rect();
    Transform* t = transform();
    Vector3 local[4] = {{r.x, r.y, 0}, {r.x, r.y + r.height, 0}, {r.x + r.width, r.y + r.height, 0},
                        {r.x + r.width, r.y, 0}};
    for (int i = 0; i < 4; ++i) out[i] = t ? t->TransformPoint(local[i]) : local[i];
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const {
    Transform* t = transform();
    if (!t) return false;
    // The overlay canvas looks along +z; intersect that line with the element's plane.
    // A rect scaled to nothing (a window popping in from scale 0) covers no point.
    Vector3 s = t->lossyScale();
    if (std::fabs(s.x) < 1e-6f || std::fabs(s.y) < 1e-6f) return false;
    Plane plane(t->forward(), t->position());
    Ray ray(Vector3{screen.x, screen.y, -100000.0f}, Vector3::forward());
    if (std::fabs(Vector3::Dot(plane.normal, ray.direction)) < 1e-7f) return false;
    float enter = 0.0f;
    plane.Raycast(ray, enter);
    Vector3 p = t->InverseTransformPoint(ray.GetPoint(enter));
    local = {p.x, p.y};
    return std::isfinite(local.x) && std::isfinite(local.y);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    // Testing in local space lets rotated and scaled elements be hit by their true shape.
    Vector2 local;
    return ScreenPointToLocalPoint(screen, local) && rect().Contains(local);
}

}  // namespace eng
