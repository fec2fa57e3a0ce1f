// eng::Canvas: the root of a UI tree drawn as an overlay over the world. Its rect covers the screen
// in UI units scaled from a reference resolution (1080 x 1920 for the game), so sizes authored in
// those units keep their proportions on any screen. Each layout pass sizes the canvas to the screen,
// runs the layout controllers (fitters, layout groups) and settles every rect transform; drawing
// walks the tree in hierarchy order (later siblings on top).
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace eng {

class Graphic;
class RectTransform;
class Scene;
class UiPainter;

class Canvas : public Component {
public:
    Vector2 referenceResolution{1080.0f, 1920.0f};
    // 0 scales by the screen's width against the reference, 1 by its height; values between blend
    // the two logarithmically.
    float matchWidthOrHeight = 0.0f;
    // Canvases with a higher order draw later (on top) and are hit-tested first.
    int sortingOrder = 0;

    // UI units to screen pixels, from the last layout pass.
    float scaleFactor() const { return _scaleFactor; }
    RectTransform* rectTransform() const;
    // The scale factor for a screen of this size.
    float ScaleFor(Vector2 screen) const;

    // Sizes the canvas to `screen` (pixels) and lays out the whole tree.
    void Layout(Vector2 screen);
    // Same, for this canvas's screen (ScreenSize()).
    void Layout();
    // Visible graphics in draw order (back to front).
    void CollectGraphics(std::vector<Graphic*>& out) const;
    void Paint(UiPainter& painter) const;

    // The screen size (pixels) this canvas's engine reports; the reference resolution when there is
    // no engine or no input.
    Vector2 ScreenSize() const;
    // The screen size (pixels) `engine` reports; 1080 x 1920 when it has no input.
    static Vector2 ScreenSizeOf(Engine& engine);
    // Enabled top-level canvases of `scene`, lowest sorting order first (draw order).
    static std::vector<Canvas*> ActiveIn(const Scene& scene);
    static void ActiveIn(const Scene& scene, std::vector<Canvas*>& out);  // into a buffer kept by the caller

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float _scaleFactor = 1.0f;
    mutable std::vector<Graphic*> _paintScratch;  // Paint's list, kept so painting allocates nothing
};

}  // namespace eng
