// Timed easing routines: each runs for `duration` seconds and hands a shaped progress value (the
// last one exactly 1) to a callback once per frame; the caller moves or scales its object inside the
// callback. The first value already includes one frame's time. Also frame-rate-independent
// smoothing steps for per-frame following.
#pragma once
#include <functional>

#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class Ease {
public:
    using OnUpdate = std::function<void(float)>;

    static eng::Routine CoLerp(float duration, OnUpdate onUpdate, bool realTime = false);
    static eng::Routine CoInCubic(float duration, OnUpdate onUpdate);
    static eng::Routine CoOutCubic(float duration, OnUpdate onUpdate);
    static eng::Routine CoInQuart(float duration, OnUpdate onUpdate);
    static eng::Routine CoOutQuart(float duration, OnUpdate onUpdate);
    static eng::Routine CoInQuint(float duration, OnUpdate onUpdate);
    static eng::Routine CoOutQuint(float duration, OnUpdate onUpdate);
    // A quartic in-out curve (8t^4, then 1 - (2 - 2t)^4 / 2), kept under its historical name.
    static eng::Routine CoInOutQuint(float duration, OnUpdate onUpdate);
    // Overshoots 1 on its way (about 1.1 near t = 0.6) and settles at exactly 1.
    static eng::Routine CoOutBack(float duration, OnUpdate onUpdate, bool realTime = false);

    // r = 1 - (1 - ratio)^(deltaTime * 60), ratio kept within 0..1; a negative deltaTime means this
    // frame's delta.
    static float FixedRatio(float ratio, float deltaTime);
    static float FixedLerp(float from, float to, float ratio, float deltaTime = -1.0f);
    static eng::Vector3 FixedLerp(eng::Vector3 from, eng::Vector3 to, float ratio, float deltaTime = -1.0f);
    static eng::Quaternion FixedLerp(eng::Quaternion from, eng::Quaternion to, float ratio, float deltaTime = -1.0f);
    static eng::Quaternion FixedSlerp(eng::Quaternion from, eng::Quaternion to, float ratio, float deltaTime = -1.0f);

    // The shaping functions, for tests and for code that animates by hand.
    static float OutBack(float t);
    static float InOutQuint(float t);

private:
    static eng::Routine CoRun(float duration, OnUpdate onUpdate, bool realTime, float (*shape)(float));
};
