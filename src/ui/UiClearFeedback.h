// The clear screen's motion: the picture pops in (scale 0 -> 1.2 -> 1 of its set-up size) and then
// turns slowly, while a burst of confetti flies out from it and falls away. It runs on its own
// frames while the screen is shown, so the screen's sequence and its 2.5 s stay as they are.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace eng {
class RectTransform;
class Transform;
}  // namespace eng

class UiClearFeedback final : public eng::Component {
public:
    eng::Ref<eng::Transform> _picture;
    std::vector<eng::Ref<eng::RectTransform>> _confetti;  // start on the picture
    float _popDuration = 0.45f;
    float _turnSpeed = 12.0f;        // degrees per second, once popped in
    float _confettiSpeed = 760.0f;   // canvas units per second; keeps the burst below the HUD label
    float _confettiGravity = 1400.0f;
    float _confettiLife = 1.8f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The picture's scale factor `t` seconds into the pop: 0 -> 1.2 at two thirds, then down to 1.
    static float PopScale(float t, float duration);

private:
    void AnimatePicture();
    void AnimateConfetti();

    float _time = 0.0f;
    eng::Vector3 _pictureScale{1, 1, 1};
    std::vector<eng::Vector2> _confettiHome;
};
