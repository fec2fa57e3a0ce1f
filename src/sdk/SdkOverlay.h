// sdk::SdkOverlay: a small builder of the screens the SDK stand-ins show over the game (a full-screen
// test ad, a banner, the mediation debugger): an overlay canvas above every game canvas, and
// rectangles, texts and buttons placed by anchors in its 1080 x 1920 reference units.
#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/TextAnchor.h"

namespace eng {
class Button;
class Scene;
class SceneObject;
class Text;
class UiImage;
}  // namespace eng

namespace sdk::SdkOverlay {

// Drawn above the game's canvases (and the dummy ads of the game's own wrappers, 32767).
constexpr int kSortingOrder = 32760;

// A root object of `scene` with an overlay canvas and a hit tester.
eng::SceneObject* CreateCanvas(eng::Scene& scene, const std::string& name, int sortingOrder = kSortingOrder);
// A child laid out by anchors, pivot, position and size (reference units), in its parent's scene.
eng::SceneObject* CreateRect(eng::SceneObject* parent, const std::string& name, eng::Vector2 anchorMin,
                             eng::Vector2 anchorMax, eng::Vector2 pivot, eng::Vector2 position, eng::Vector2 size);
// A rectangle of one colour on `o` that catches pointers when `raycast` is set.
eng::UiImage* AddImage(eng::SceneObject* o, eng::Color color, bool raycast);
eng::Text* AddText(eng::SceneObject* parent, const std::string& name, const std::string& text, int fontSize,
                   eng::Color color, eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter);
// A coloured button with a centred label.
eng::Button* AddButton(eng::SceneObject* parent, const std::string& name, const std::string& label, eng::Vector2 anchor,
                       eng::Vector2 position, eng::Vector2 size, eng::Color color);

}  // namespace sdk::SdkOverlay
