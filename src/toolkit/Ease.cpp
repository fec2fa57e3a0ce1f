/*
 * Turns elapsed time into shaped progress values and computes smoothing steps that do not depend
 * on the frame rate. The routine starters differ only in the curve and clock they hand to CoRun,
 * which does the timing, and both stop at its clamp to 1. The Fixed functions keep no state:
 * callers pass in the present value each frame and store the result.
 */
#include "toolkit/Ease.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace {
float Linear(float t) { return t; }
float InCubic(float t) { return t * t * t; }
float OutCubic(float t) {
    float u = 1 - t;
    return 1 - u * u * u;
}
float InQuart(float t) { return t * t * t * t; }
float OutQuart(float t) {
    float u = 1 - t;
    return 1 - u * u * u * u;
}
float InQuint(float t) { return t * t * t * t * t; }
float OutQuint(float t) {
    float u = 1 - t;
    return 1 - u * u * u * u * u;
}
}  // namespace

// The two factors differ by 1, so the curve starts at 0: with u = -1 it gives 1 - 2.70158 +
// 1.70158 = 0. At t = 1, u is 0 and the result is exactly 1.
float Ease::OutBack(float t) {
    float u = t - 1;
    return 1 + 2.70158f * u * u * u + 1.70158f * u * u;
}

float Ease::InOutQuint(float t) {
    // Both halves meet at 0.5: 8 * 0.5^4 = 0.5, and from the other side u = 1 gives 1 - 1/2.
    if (t < 0.5f) return 8 * t * t * t * t;
    float u = 2 - 2 * t;
    return 1 - u * u * u * u / 2;
}

// The routine reads the clock through a reference at every step, so the clock must outlive it. Any
// shape passed in must return 1 at t = 1, or the last value will miss the end.
eng::Routine Ease::CoRun(const eng::Time& time, float duration, OnUpdate onUpdate, bool realTime,
                         float (*shape)(float)) {
    float elapsed = 0;
    // Without this branch a zero duration would skip the loop and the callback would never see the
    // end value.
    if (duration <= 0) {
        if (onUpdate) onUpdate(1.0f);
        co_return;
    }
    while (elapsed < duration) {
        elapsed += realTime ? time.unscaledDeltaTime() : time.deltaTime();
        // The clamp makes the last value land on the end. With a duration of 0.5 and frames of
        // 0.2, progress is 0.4, 0.8, then 1.2 cut to 1.
        if (onUpdate) onUpdate(shape(std::min(elapsed / duration, 1.0f)));
        co_yield nullptr;
    }
}

eng::Routine Ease::CoLerp(const eng::Time& time, float d, OnUpdate f, bool realTime) {
    return CoRun(time, d, std::move(f), realTime, Linear);
}
eng::Routine Ease::CoInCubic(const eng::Time& time, float d, OnUpdate f) {
    return CoRun(time, d, std::move(f), false, InCubic);
}
eng::Routine Ease::CoOutCubic(const eng::Time& time, float d, OnUpdate f) {
    return CoRun(time, d, std::move(f), false, OutCubic);
}
eng::Routine Ease::CoInQuart(const eng::Time& time, float d, OnUpdate f) {
    return CoRun(time, d, std::move(f), false, InQuart);
}
eng::Routine Ease::CoOutQuart(const eng::Time& time, float d, OnUpdate f) {
    return CoRun(time, d, std::move(f), false, OutQuart);
}
eng::Routine Ease::CoInQuint(const eng::Time& time, float d, OnUpdate f) {
    return CoRun(time, d, std::move(f), false, InQuint);
}
eng::Routine Ease::CoOutQuint(const eng::Time& time, float d, OnUpdate f) {
    return CoRun(time, d, std::move(f), false, OutQuint);
}
eng::Routine Ease::CoInOutQuint(const eng::Time& time, float d, OnUpdate f) {
    return CoRun(time, d, std::move(f), false, InOutQuint);
}
eng::Routine Ease::CoOutBack(const eng::Time& time, float d, OnUpdate f, bool realTime) {
    return CoRun(time, d, std::move(f), realTime, OutBack);
}

// The ratio is the share covered in 1/60 second. With 0.1, one step of 1/30 second gives 1 - 0.9^2
// = 0.19, the same as two steps of 1/60.
float Ease::FixedRatio(float ratio, float deltaTime) {
    // A share above 1 would raise a negative base to a fractional power (NaN) at most frame rates.
    ratio = eng::Mathf::Clamp01(ratio);
    return 1.0f - std::pow(1.0f - ratio, deltaTime * 60.0f);
}

float Ease::FixedLerp(float from, float to, float ratio, float deltaTime) {
    // A negative deltaTime makes the share negative (ratio 0.5 at -1/60 gives -1); the clamp then
    // leaves the value at from.
    float r = eng::Mathf::Clamp01(FixedRatio(ratio, deltaTime));
    return from + (to - from) * r;
}

eng::Vector3 Ease::FixedLerp(eng::Vector3 from, eng::Vector3 to, float ratio, float deltaTime) {
    float r = eng::Mathf::Clamp01(FixedRatio(ratio, deltaTime));
    return from + (to - from) * r;
}

eng::Quaternion Ease::FixedLerp(eng::Quaternion from, eng::Quaternion to, float ratio, float deltaTime) {
    return eng::Quaternion::Lerp(from, to, FixedRatio(ratio, deltaTime));
}

eng::Quaternion Ease::FixedSlerp(eng::Quaternion from, eng::Quaternion to, float ratio, float deltaTime) {
    return eng::Quaternion::Slerp(from, to, FixedRatio(ratio, deltaTime));
}
