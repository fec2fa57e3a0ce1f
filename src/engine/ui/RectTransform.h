// eng::RectTransform: the layout rectangle of a UI element, laid out inside its parent's rectangle by
// anchors (fractions of the parent rect), a pivot (fraction of its own rect), an anchored position
// (pivot offset from the anchor reference point) and a size delta (size beyond the anchors' span).
//
// It lives beside the object's Transform and keeps the Transform's local position in step: the
// anchored position is the authored value, so a parent that changes size (a resized window) moves
// anchored children; code that moves the Transform directly (SetLocalPosition) is taken up as a new
// anchored position at the next layout pass.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Rect.h"

namespace eng {

enum class Axis { Horizontal = 0, Vertical = 1 };

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100.0f, 100.0f};

    // The rectangle in this element's own local space (the pivot is the origin).
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // The RectTransform of the parent object, or nullptr at the top of a UI tree.
    RectTransform* parentRect() const;

    void SetAnchoredPosition(Vector2 p);
    // Sets the size on one axis or both, keeping the anchors (the size delta absorbs the change).
    // Children are re-placed at once, so their positions are right before the next layout pass.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetSize(Vector2 size);
    // Stretches over the whole parent (anchors 0..1, no size delta, centred).
    void StretchToParent();

    // Corners in world space (UI space: screen pixels for an overlay canvas), counter-clockwise from
    // the lower left.
    void GetWorldCorners(Vector3 out[4]) const;
    // Maps a screen point onto this rect's plane and into its local space (overlay canvas, no
    // camera). False when the plane is edge-on to the screen.
    bool ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screen) const;

    // Brings the Transform's local position in line with the anchored position (see above). The
    // canvas calls it top-down every layout pass; anyone may call it to settle one element now.
    void ApplyLayout();
    // ApplyLayout for the children and their descendants.
    void ApplyChildLayouts();
    // Used by the canvas for its own rect: a fixed size, no parent rect.
    void SetRootSize(Vector2 size);

    void Awake() override;

private:
    Vector2 AnchorReference() const;

    bool _synced = false;
    uint64_t _syncedVersion = 0;
    Vector2 _syncedReference{};
    bool _isRoot = false;
};

}  // namespace eng
