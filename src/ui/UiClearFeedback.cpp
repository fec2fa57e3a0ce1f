/*
 * Plays the clear screen's motion from one clock, _time, which restarts on every enable. OnEnable
 * records the picture's scale and the confetti's anchored positions, Update derives each pose from
 * those records and the clock, and OnDisable puts the records back. Poses are computed afresh from
 * total time, so frame rate errors don't pile up in them.
 */
#include "ui/UiClearFeedback.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

ENG_COMPONENT(UiClearFeedback, "UiClearFeedback") {
    r.Field("_picture", &UiClearFeedback::_picture)
        .Field("_confetti", &UiClearFeedback::_confetti)
        .Field("_popDuration", &UiClearFeedback::_popDuration)
        .Field("_turnSpeed", &UiClearFeedback::_turnSpeed)
        .Field("_confettiSpeed", &UiClearFeedback::_confettiSpeed)
        .Field("_confettiGravity", &UiClearFeedback::_confettiGravity)
        .Field("_confettiLife", &UiClearFeedback::_confettiLife);
}

// With a duration of 0.45, t = 0.15 gives u = 1/3, a = 0.5 and a scale of 1.05; t = 0.375 gives b
// = 0.5 and 1.1. A duration of zero or less skips the pop and returns 1, which also avoids the
// division.
float UiClearFeedback::PopScale(float t, float duration) {
    if (duration <= 0.0f || t >= duration) return 1.0f;
    float u = std::max(t, 0.0f) / duration;
    constexpr float kPeak = 2.0f / 3.0f;
    if (u < kPeak) {
        float a = 1.0f - u / kPeak;
        return 1.2f * (1.0f - a * a * a);  // out-cubic up to the overshoot
    }
    float b = (u - kPeak) / (1.0f - kPeak);
    return 1.2f - 0.2f * b * b * (3.0f - 2.0f * b);  // settles back to the set-up size
}

void UiClearFeedback::OnEnable() {
    _time = 0.0f;
    // The screen's set-up gives the picture its size for the style in use; the pop scales that.
    if (_picture) _pictureScale = _picture->localScale();
    // Anchored positions, the authored ones: the layout turns them into local positions later.
    _confettiHome.clear();
    // An empty reference still gets an entry, so that index i means the same piece in both lists.
    for (auto& piece : _confetti) _confettiHome.push_back(piece ? piece->anchoredPosition : eng::Vector2{});
    AnimatePicture();
    AnimateConfetti();
}

void UiClearFeedback::OnDisable() {
    if (_picture) {
        // The next OnEnable reads this scale as the set-up size; left mid-pop, it would be taken
        // for the real one.
        _picture->SetLocalScale(_pictureScale);
        _picture->SetLocalRotation({});
    }
    for (size_t i = 0; i < _confetti.size() && i < _confettiHome.size(); ++i)
        if (_confetti[i]) _confetti[i]->SetAnchoredPosition(_confettiHome[i]);
}

void UiClearFeedback::Update() {
    _time += engine().time.deltaTime();
    AnimatePicture();
    AnimateConfetti();
}

void UiClearFeedback::AnimatePicture() {
    if (!_picture) return;
    _picture->SetLocalScale(_pictureScale * PopScale(_time, _popDuration));
    // Zero until the pop ends; with the defaults, 2 s after that the turn is 24 degrees.
    float turn = std::max(0.0f, _time - _popDuration) * _turnSpeed;
    _picture->SetLocalEulerAngles({0, 0, -turn});
}

void UiClearFeedback::AnimateConfetti() {
    constexpr float kGoldenAngle = 2.39996323f;
    float n = static_cast<float>(std::max<size_t>(_confetti.size(), 1));
    for (size_t i = 0; i < _confetti.size() && i < _confettiHome.size(); ++i) {
        eng::RectTransform* piece = _confetti[i].get();
        if (!piece) continue;
        // A fan that opens upwards, each piece its own speed and spin, the same on every clear.
        float k = static_cast<float>(i);
        // Angles run from 0.3 to 2.84 radians, centred on straight up. Piece 1 lands at about
        // 1.27.
        float angle = 0.3f + 2.54f * std::fmod(k * kGoldenAngle, 6.2831853f) / 6.2831853f;
        // Between 0.3 and 1 times _confettiSpeed; piece 0 gets 0.517 of it, about 393 at the
        // default.
        float speed = _confettiSpeed * (0.3f + 0.7f * std::fmod(k * 0.7548777f + 0.31f, 1.0f));
        float t = _time;
        eng::Vector2 home = _confettiHome[i];
        piece->SetAnchoredPosition({home.x + std::cos(angle) * speed * t,
                                    home.y + std::sin(angle) * speed * t - 0.5f * _confettiGravity * t * t});
        // Spin depends on the index: of four pieces, the first turns at -720 degrees per second
        // and the third not at all.
        piece->transform()->SetLocalEulerAngles({0, 0, (k / n - 0.5f) * 1440.0f * t});
        // Opaque for the first 60% of the life, then linear to zero: with 1.8 s, fading starts at
        // 1.08 s and is half done at 1.44 s.
        float fade = std::clamp((_confettiLife - t) / (0.4f * _confettiLife), 0.0f, 1.0f);
        if (auto* image = piece->sceneObject()->GetComponent<eng::UiImage>()) image->SetStateTint({1, 1, 1, fade});
    }
}
