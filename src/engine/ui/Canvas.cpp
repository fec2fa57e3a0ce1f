/*
 * Fits a tree of UI objects to the screen, then gathers and paints its graphics. Layout picks a
 * scale factor, sizes the root rect in reference units and walks the tree downwards; Paint walks
 * the same tree in the same order. Enabled canvases sit in one process-wide list, from which
 * ActiveIn picks a scene's outermost ones in drawing order. A nested canvas is left to the one
 * around it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/InputState.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectTransform.h"

namespace eng {

ENG_COMPONENT(Canvas, "Canvas") {
    r.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder);
}

namespace {
// Shared by all scenes and engines in the process, which is why ActiveIn filters by scene. Entries
// are Refs, so a destroyed canvas reads as null.
std::vector<Ref<Canvas>>& Registered() {
    static std::vector<Ref<Canvas>> list;
    return list;
}

// Works from parent to child: a rect is laid out before the layout controllers on its object run,
// and those run before its children are visited. The root's own rect is skipped because
// Canvas::Layout has already sized it. An inactive object cuts off its whole subtree.
void LayoutTree(SceneObject* o, bool isRoot) {
    if (!o->activeSelf()) return;
    if (!isRoot)
        if (auto* rt = o->GetComponent<RectTransform>()) rt->ApplyLayout();
    for (auto& c : o->components()) {
        if (!c->enabled() || c->IsDestroyRequested()) continue;
        if (auto* lc = dynamic_cast<ILayoutController*>(c.get())) {
            lc->SetLayoutHorizontal();
            lc->SetLayoutVertical();
        }
    }
    for (size_t i = 0; i < o->childCount(); ++i) LayoutTree(o->GetChild(i), false);
}

// Parents come before children and earlier siblings before later ones, so later entries paint on
// top.
void CollectTree(const SceneObject* o, std::vector<Graphic*>& out) {
    if (!o->activeSelf()) return;
    for (auto& c : o->components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && !g->IsDestroyRequested()) out.push_back(g);
    for (size_t i = 0; i < o->childCount(); ++i) CollectTree(o->GetChild(i), out);
}
}  // namespace

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

// Blends the width and height ratios in log space, so doubling and halving balance out. With a
// 1080 x 1920 reference on a 2160 x 1920 screen, lw = 1 and lh = 0; a match of 0.5 gives 2^0.5,
// about 1.41, while 0 gives 2 and 1 gives 1. Sizes that are not positive give 1, as they have no
// usable logarithm.
float Canvas::ScaleFor(Vector2 screen) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    float lw = std::log2(screen.x / referenceResolution.x);
    float lh = std::log2(screen.y / referenceResolution.y);
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(lw + (lh - lw) * m);
}

namespace {
// Leaves `size` untouched when the engine has no input state, so callers put their fallback in it
// first.
bool ScreenOf(Engine& engine, Vector2& size) {
    InputState* in = InputState::Of(engine);
    if (in) size = {static_cast<float>(in->screen().width), static_cast<float>(in->screen().height)};
    return in != nullptr;
}
}  // namespace

Vector2 Canvas::ScreenSize() const {
    Vector2 size = referenceResolution;
    if (hasEngine()) ScreenOf(engine(), size);
    return size;
}

Vector2 Canvas::ScreenSizeOf(Engine& engine) {
    Vector2 size{1080.0f, 1920.0f};
    ScreenOf(engine, size);
    return size;
}

void Canvas::Layout() { Layout(ScreenSize()); }

void Canvas::Layout(Vector2 screen) {
    SceneObject* o = sceneObject();
    if (!o) return;
    auto* rt = rectTransform();
    if (!rt) rt = o->AddComponent<RectTransform>();
    _scaleFactor = ScaleFor(screen);
    rt->pivot = {0.5f, 0.5f};
    // ScaleFor never returns zero here, and the root size times the scale factor is again the
    // screen in pixels.
    rt->SetRootSize(screen / _scaleFactor);
    // An overlay canvas sits on the screen whatever its parents do: screen pixels are its world.
    // Written only when they change, so the transform's version tells real moves apart.
    Transform* t = transform();
    if (!(t->rotation() == Quaternion{})) t->SetRotation(Quaternion{});
    Vector3 parentScale = t->parent() ? t->parent()->lossyScale() : Vector3::one();
    // Dividing by the parent's world scale cancels it: a factor of 2 under a parent scaled by 4
    // gives a local scale of 0.5. A parent scale near zero cannot be cancelled, so the value is
    // left undivided.
    auto div = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
    Vector3 scale{div(_scaleFactor, parentScale.x), div(_scaleFactor, parentScale.y), div(1.0f, parentScale.z)};
    if (!(t->localScale() == scale)) t->SetLocalScale(scale);
    Vector3 centre{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
    if (!(t->position() == centre)) t->SetPosition(centre);
    // Runs last, once the root's size and transform are settled.
    LayoutTree(o, true);
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const {
    if (sceneObject()) CollectTree(sceneObject(), out);
}

void Canvas::Paint(UiPainter& painter) const {
    // A nested Paint finds the scratch list empty and uses its own, so it cannot disturb the loop
    // below. Handing the list back at the end keeps its memory for the next frame.
    std::vector<Graphic*> graphics = std::move(_paintScratch);  // taken out: painting may nest
    graphics.clear();
    CollectGraphics(graphics);
    for (Graphic* g : graphics) g->Paint(painter, g->drawColor());
    _paintScratch = std::move(graphics);
}

std::vector<Canvas*> Canvas::ActiveIn(const Scene& scene) {
    std::vector<Canvas*> out;
    ActiveIn(scene, out);
    return out;
}

void Canvas::ActiveIn(const Scene& scene, std::vector<Canvas*>& out) {
    out.clear();
    for (auto& r : Registered()) {
        Canvas* c = r.get();
        if (!c || !c->isActiveAndEnabled() || c->sceneObject()->scene() != &scene) continue;
        // A canvas inside another is laid out and drawn as part of the outer one.
        SceneObject* p = c->sceneObject()->parent();
        // The search starts at the parent, so the canvas does not find itself.
        if (p && p->GetComponentInParent<Canvas>()) continue;
        out.push_back(c);
    }
    // Insertion sort: stable like std::stable_sort, without its scratch allocation (lists are short).
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t k = i; k > 0 && out[k]->sortingOrder < out[k - 1]->sortingOrder; --k) std::swap(out[k], out[k - 1]);
}

// Makes sure the object has a rect, then lays out at once so sizes are usable before the first
// frame. A nested canvas waits for the outer one's layout.
void Canvas::Awake() {
    if (!rectTransform()) sceneObject()->AddComponent<RectTransform>();
    SceneObject* p = sceneObject()->parent();
    if (!(p && p->GetComponentInParent<Canvas>())) Layout();
}

void Canvas::OnEnable() {
    auto& list = Registered();
    // Removes this canvas as well as dead entries before adding it, so it is never listed twice,
    // and enabling it again moves it to the end.
    std::erase_if(list, [this](const Ref<Canvas>& r) { return r == nullptr || r.get() == this; });
    list.emplace_back(this);
}

void Canvas::OnDisable() {
    // Null entries left by destroyed canvases are swept out here too, which keeps the list short.
    std::erase_if(Registered(), [this](const Ref<Canvas>& r) { return r == nullptr || r.get() == this; });
}

}  // namespace eng
