/*
 * Builds overlay screens from scene objects and UI components. CreateCanvas makes the root, and
 * CreateRect is the base under it: AddText and AddButton each create their child through it. A
 * null parent comes back as a null result, which those two pass on to their caller.
 */
#include "sdk/SdkOverlay.h"

#include "engine/core/Expect.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace sdk::SdkOverlay {

eng::SceneObject* CreateCanvas(eng::Scene& scene, const std::string& name, int sortingOrder) {
    eng::SceneObject* o = scene.CreateObject(name);
    o->AddComponent<eng::RectTransform>();
    auto* canvas = o->AddComponent<eng::Canvas>();
    // Rectangle sizes and positions are given in these units; changing the resolution rescales
    // every screen built on the canvas.
    canvas->referenceResolution = {1080.0f, 1920.0f};
    canvas->matchWidthOrHeight = 0.5f;
    canvas->sortingOrder = sortingOrder;
    o->AddComponent<eng::GraphicRaycaster>();
    return o;
}

// Equal anchors pin the rectangle to a point, and `size` is then its full size; with spread
// anchors `size` is added to the stretched area.
eng::SceneObject* CreateRect(eng::SceneObject* parent, const std::string& name, eng::Vector2 anchorMin,
                             eng::Vector2 anchorMax, eng::Vector2 pivot, eng::Vector2 position, eng::Vector2 size) {
    ENG_EXPECT(parent != nullptr, "[SdkOverlay.CreateRect]", nullptr);
    eng::SceneObject* o = parent->scene()->CreateObject(name, parent);
    auto* rt = o->AddComponent<eng::RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return o;
}

eng::UiImage* AddImage(eng::SceneObject* o, eng::Color color, bool raycast) {
    ENG_EXPECT(o != nullptr, "[SdkOverlay.AddImage]", nullptr);
    auto* image = o->AddComponent<eng::UiImage>();
    image->color = color;
    image->raycastTarget = raycast;
    return image;
}

eng::Text* AddText(eng::SceneObject* parent, const std::string& name, const std::string& text, int fontSize,
                   eng::Color color, eng::TextAnchor alignment) {
    // Anchors from corner to corner with zero size make the text fill its parent.
    eng::SceneObject* o = CreateRect(parent, name, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    if (!o) return nullptr;
    auto* t = o->AddComponent<eng::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    // Lets a pointer pass through the label to the button image behind it.
    t->raycastTarget = false;
    return t;
}

eng::Button* AddButton(eng::SceneObject* parent, const std::string& name, const std::string& label, eng::Vector2 anchor,
                       eng::Vector2 position, eng::Vector2 size, eng::Color color) {
    eng::SceneObject* o = CreateRect(parent, name, anchor, anchor, {0.5f, 0.5f}, position, size);
    if (!o) return nullptr;
    // The image is the button's raycast target, as the label catches nothing.
    AddImage(o, color, true);
    auto* button = o->AddComponent<eng::Button>();
    // The label's font follows the height, cut to a whole number: a height of 50 gives size 22.
    AddText(o, "Label", label, static_cast<int>(size.y * 0.45f), eng::Color::white());
    return button;
}

}  // namespace sdk::SdkOverlay
