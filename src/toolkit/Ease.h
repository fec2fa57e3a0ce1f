// Timed easing routines: each runs for `duration` seconds of the caller's engine clock (`time`, read
// at every step) and hands a shaped progress value (the last one exactly 1) to a callback once per
// frame; the caller moves or scales its object inside the callback. The first value already
// includes one frame's time. Also frame-rate-independent smoothing steps for per-frame following.
#pragma once
#include <functional>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class Ease {
public:
    using OnUpdate = std::function<void(float)>;

    static eng::Routine CoLerp(const eng::Time& time, float duration, OnUpdate onUpdate,
                               bool realTime = false);
    static eng::Routine CoInCubic(const eng::Time& time, float duration, OnUpdate onUpdate);
    static eng::Routine CoOutCubic(const eng::Time& time, float duration, OnUpdate onUpdate);
    static eng::Routine CoInQuart(const eng::Time& time, float duration, OnUpdate onUpdate);
    static eng::Routine CoOutQuart(const eng::Time& time, float duration, OnUpdate onUpdate);
    static eng::Routine CoInQuint(const eng::Time& time, float duration, OnUpdate onUpdate);
    static eng::Routine CoOutQuint(const eng::Time& time, float duration, OnUpdate onUpdate);
    // A quartic in-out curve (8t^4, then 1 - (2 - 2t)^4 / 2), kept under its historical name.
    static eng::Routine CoInOutQuint(const eng::Time& time, float duration, OnUpdate onUpdate);
    // Overshoots 1 on its way (about 1.1 near t = 0.6) and settles at exactly 1.
    static eng::Routine CoOutBack(const eng::Time& time, float duration, OnUpdate onUpdate,
                                  bool realTime = false);

    // r = 1 - (1 - ratio)^(deltaTime * 60), ratio kept within 0..1; deltaTime is the caller's frame
    // time.
    static float FixedRatio(float ratio, float deltaTime);
    static float FixedLerp(float from, float to, float ratio, float deltaTime);
    static eng::Vector3 FixedLerp(eng::Vector3 from, eng::Vector3 to, float ratio, float deltaTime);
    static eng::Quaternion FixedLerp(eng::Quaternion from, eng::Quaternion to, float ratio, float deltaTime);
    static eng::Quaternion FixedSlerp(eng::Quaternion from, eng::Quaternion to, float ratio, float deltaTime);

    // The shaping functions, for tests and for code that animates by hand.
    static float OutBack(float t);
    static float InOutQuint(float t);

private:
    static eng::Routine CoRun(const eng::Time& time, float duration, OnUpdate onUpdate, bool realTime,
                              float (*shape)(float));
};
