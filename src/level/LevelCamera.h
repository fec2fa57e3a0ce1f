// The level's view onto the touch: the main camera's ray through the pointer, and where it meets
// the play plane z = 0. It also frames the main camera above the banner's strip: the authored view
// (kept on the camera the first time, so framing level after level never compounds) is shown
// whole between the strip's top edge and the screen's top edge, a little wider than authored. The
// framing follows the screen's size while the level runs.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"

namespace eng {
class Camera;
}

class LevelCamera final : public eng::Component {
public:
    eng::Ref<eng::Camera> mainCamera;

    // An orthographic view: half its height and the world y of its centre.
    struct View {
        float orthographicSize = 0.0f;
        float y = 0.0f;
    };
    // The view that shows `authored` whole above a strip taking `stripFraction` of the screen's
    // height at its bottom: the authored bottom edge on the strip's top, the top edges together.
    static View AboveStrip(View authored, float stripFraction);

    eng::Ray GetRay() const;
    eng::Vector3 RaycastXY() const;

    // Frames the main camera above the banner's strip for the current screen.
    void FrameAboveBanner();
    void Update() override;

private:
    eng::Vector2 _framedFor;  // the screen size the camera was last framed for
};
