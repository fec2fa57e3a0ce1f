// Timed easing routines stepped by hand at a steady frame time, and the frame-rate-independent
// smoothing steps.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "frame/ManualCoroutine.h"
#include "toolkit/Ease.h"

namespace {

class EaseTest : public ::testing::Test {
protected:
    // Steps `routine` once per frame of `dt` seconds (the first step in the first frame) and
    // returns every value it delivered; `steps` counts the steps up to and including the one in
    // which it ended.
    using Make = eng::Routine (*)(const eng::Time&, float, Ease::OnUpdate);
    std::vector<float> Run(Make make, float duration, float dt, int& steps, int maxSteps = 100) {
        // Declared before the driver, so it outlives the routine whose callback holds a reference
        // to it.
        std::vector<float> values;
        // The clock must hold a frame of dt before the first step. That is why Lerp over 0.5 s at
        // 0.1 s delivers 0.2 first and not 0.
        engine.time.BeginFrame(dt);
        ManualCoroutine driver(make(engine.time, duration, [&](float v) { values.push_back(v); }), false);
        steps = 0;
        // The cap ends the loop for a routine that makes no progress, such as a scaled one while
        // timeScale is 0. In that case steps comes back equal to maxSteps.
        while (steps < maxSteps) {
            ++steps;
            // The step that ends the routine is already counted, and no further frame is begun
            // after it.
            if (!driver.MoveNext()) break;
            engine.time.BeginFrame(dt);
        }
        return values;
    }
    // CoLerp and CoOutBack take a further argument that selects real time. Default arguments are
    // not part of a function pointer's type, so these wrappers give both the three-parameter
    // signature that Make needs. The other routines match it directly.
    static eng::Routine Lerp(const eng::Time& t, float d, Ease::OnUpdate f) { return Ease::CoLerp(t, d, std::move(f)); }
    static eng::Routine LerpReal(const eng::Time& t, float d, Ease::OnUpdate f) {
        return Ease::CoLerp(t, d, std::move(f), true);
    }
    static eng::Routine OutBack(const eng::Time& t, float d, Ease::OnUpdate f) {
        return Ease::CoOutBack(t, d, std::move(f));
    }
    static eng::Routine OutBackReal(const eng::Time& t, float d, Ease::OnUpdate f) {
        return Ease::CoOutBack(t, d, std::move(f), true);
    }

    // A new fixture is built for each test, so a timeScale of 0 set in one test does not reach the
    // next.
    eng::Engine engine;
};

TEST_F(EaseTest, LerpDeliversOneFrameAheadAndEndsTheStepAfterReachingOne) {
    int steps = 0;
    std::vector<float> values = Run(&Lerp, 0.5f, 0.1f, steps);
    ASSERT_EQ(values.size(), 5u);
    const float expected[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(values[i], expected[i], 1e-5f) << i;
    EXPECT_EQ(values.back(), 1.0f);
    // The fifth step delivers 1 and still yields. The routine finds itself finished only on the
    // sixth, which delivers nothing.
    EXPECT_EQ(steps, 6);

    // A frame longer than the rest of the duration is cut at 1.
    values = Run(&Lerp, 0.25f, 0.1f, steps);
    // Progress runs 0.1 / 0.25 = 0.4, then 0.8, then 1.2 cut to 1: three values, with the end on
    // step four.
    EXPECT_EQ(values.size(), 3u);
    EXPECT_EQ(values.back(), 1.0f);
    EXPECT_EQ(steps, 4);
}

TEST_F(EaseTest, AZeroOrNegativeDurationDeliversOneOnceAndEndsAtOnce) {
    for (float duration : {0.0f, -1.0f}) {
        SCOPED_TRACE(duration);
        int steps = 0;
        // The whole vector is compared, so a second delivery or a leading 0 would fail as well as
        // a wrong value. One step means the routine ends without yielding.
        EXPECT_EQ(Run(&Lerp, duration, 0.1f, steps), std::vector<float>{1.0f});
        EXPECT_EQ(steps, 1);
        EXPECT_EQ(Run(&Ease::CoInCubic, duration, 0.1f, steps), std::vector<float>{1.0f});
    }
    // No callback at all is allowed.
    ManualCoroutine none(Ease::CoOutBack(engine.time, 0.5f, nullptr), true);
    ManualCoroutine noneZero(Ease::CoLerp(engine.time, 0, nullptr), false);
    EXPECT_FALSE(noneZero.MoveNext());
}

TEST_F(EaseTest, EachRoutineShapesTheProgress) {
    struct Case {
        const char* name;
        eng::Routine (*make)(const eng::Time&, float, Ease::OnUpdate);
        float atQuarter, atHalf;
    };
    // The base may be negative, as in the OutBack rows. The exponent is a whole number, so pow
    // stays finite: p(-0.75, 3) is -0.421875.
    auto p = [](float t, int n) { return std::pow(t, static_cast<float>(n)); };
    // OutBack at a quarter is 1 - 2.70158 * 0.421875 + 1.70158 * 0.5625, about 0.817, and at half
    // it is already past the goal at about 1.088. InOutQuint is expected to follow 8 * t^4 in its
    // first half, so a quarter gives 0.03125.
    const Case cases[] = {
        {"Lerp", &Lerp, 0.25f, 0.5f},
        {"InCubic", &Ease::CoInCubic, p(0.25f, 3), 0.125f},
        {"OutCubic", &Ease::CoOutCubic, 1 - p(0.75f, 3), 0.875f},
        {"InQuart", &Ease::CoInQuart, p(0.25f, 4), 0.0625f},
        {"OutQuart", &Ease::CoOutQuart, 1 - p(0.75f, 4), 0.9375f},
        {"InQuint", &Ease::CoInQuint, p(0.25f, 5), 0.03125f},
        {"OutQuint", &Ease::CoOutQuint, 1 - p(0.75f, 5), 0.96875f},
        {"InOutQuint", &Ease::CoInOutQuint, 8 * p(0.25f, 4), 0.5f},
        {"OutBack", &OutBack, 1 + 2.70158f * p(-0.75f, 3) + 1.70158f * p(0.75f, 2),
         1 + 2.70158f * p(-0.5f, 3) + 1.70158f * p(0.5f, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int steps = 0;
        // One second in quarters puts t at 0.25, 0.5, 0.75 and 1, so the first two values line up
        // with atQuarter and atHalf. The last must be exactly 1, whatever the curve.
        std::vector<float> values = Run(c.make, 1.0f, 0.25f, steps);
        ASSERT_EQ(values.size(), 4u);
        EXPECT_NEAR(values[0], c.atQuarter, 1e-5f);
        EXPECT_NEAR(values[1], c.atHalf, 1e-5f);
        EXPECT_EQ(values[3], 1.0f);
        EXPECT_EQ(steps, 5);
    }
}

TEST_F(EaseTest, InOutQuintMeetsAtOneHalfFromBothSides) {
    EXPECT_FLOAT_EQ(Ease::InOutQuint(0.5f), 0.5f);
    // nextafter gives the largest float below 0.5, which lands on the first-half formula. A jump
    // between the two halves would show up here.
    EXPECT_NEAR(Ease::InOutQuint(std::nextafter(0.5f, 0.0f)), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(Ease::InOutQuint(0.75f), 1 - std::pow(0.5f, 4.0f) / 2);
}

TEST_F(EaseTest, OutBackOvershootsAndSettlesAtExactlyOne) {
    int steps = 0;
    std::vector<float> values = Run(&OutBack, 1.0f, 0.1f, steps);
    ASSERT_EQ(values.size(), 10u);
    // Index 5 is the sixth step, since the first value belongs to t = 0.1. The curve gives 1 -
    // 2.70158 * 0.064 + 1.70158 * 0.16, about 1.099, close to its peak of 1.1 near t = 0.58.
    EXPECT_NEAR(values[5], 1.0997f, 1e-3f);  // t = 0.6
    float peak = 0;
    for (float v : values) peak = std::max(peak, v);
    EXPECT_GT(peak, 1.09f);
    EXPECT_EQ(values.back(), 1.0f);
    EXPECT_EQ(Ease::OutBack(1.0f), 1.0f);
    // At 0 the terms 1 - 2.70158 + 1.70158 cancel only up to rounding, hence the tolerance. At 1
    // both powers are zero and the result is exact.
    EXPECT_NEAR(Ease::OutBack(0.0f), 0.0f, 1e-6f);
}

TEST_F(EaseTest, OnlyRealTimeRoutinesAdvanceWhileTheGameIsFrozen) {
    engine.time.timeScale = 0;
    struct Case {
        const char* name;
        eng::Routine (*make)(const eng::Time&, float, Ease::OnUpdate);
        bool advances;
    };
    const Case cases[] = {
        {"CoLerp real time", &LerpReal, true},  {"CoOutBack real time", &OutBackReal, true},
        {"CoLerp scaled", &Lerp, false},        {"CoOutBack scaled", &OutBack, false},
        {"CoInCubic", &Ease::CoInCubic, false}, {"CoOutQuint", &Ease::CoOutQuint, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int steps = 0;
        std::vector<float> values = Run(c.make, 0.5f, 0.1f, steps, 20);
        if (c.advances) {
            EXPECT_EQ(values.size(), 5u);
            EXPECT_EQ(steps, 6);
        } else {
            // A frozen routine keeps running and keeps calling back with the value for t = 0, so
            // it uses up all 20 steps allowed and values is not empty.
            EXPECT_EQ(steps, 20);
            EXPECT_NEAR(values.front(), 0.0f, 1e-6f);
            EXPECT_NEAR(values.back(), 0.0f, 1e-6f);
        }
    }
}

TEST_F(EaseTest, FixedLerpCoversTheSameShareAtAnyFrameRate) {
    // The share is per frame at 60 fps, and the expected values follow 1 - (1 - share)^(60 * dt).
    // At 1/30 s that is 1 - 0.9^2 = 0.19, so 19 of 100.
    EXPECT_NEAR(Ease::FixedLerp(0.0f, 100.0f, 0.1f, 1.0f / 30), 19.0f, 1e-3f);
    EXPECT_NEAR(Ease::FixedLerp(0.0f, 100.0f, 0.1f, 1.0f / 60), 10.0f, 1e-3f);
    // Two frames at 60 fps end where one frame at 30 fps does.
    float twice = Ease::FixedLerp(Ease::FixedLerp(0.0f, 100.0f, 0.1f, 1.0f / 60), 100.0f, 0.1f, 1.0f / 60);
    EXPECT_NEAR(twice, 19.0f, 1e-3f);

    eng::Vector3 v = Ease::FixedLerp(eng::Vector3{0, 0, 0}, eng::Vector3{10, -20, 30}, 0.1f, 1.0f / 30);
    EXPECT_NEAR(v.x, 1.9f, 1e-4f);
    EXPECT_NEAR(v.y, -3.8f, 1e-4f);
    EXPECT_NEAR(v.z, 5.7f, 1e-4f);

    // A long pause never overshoots the target; no time means no movement.
    EXPECT_FLOAT_EQ(Ease::FixedLerp(0.0f, 100.0f, 0.1f, 100.0f), 100.0f);
    EXPECT_FLOAT_EQ(Ease::FixedLerp(5.0f, 100.0f, 0.1f, 0.0f), 5.0f);
    // A share outside 0..1 at 45 fps: all the way, or not at all, never NaN.
    EXPECT_FLOAT_EQ(Ease::FixedLerp(0.0f, 100.0f, 1.5f, 1.0f / 45), 100.0f);
    // At 45 fps the exponent is 4/3, and a negative base such as 1 - 1.5 raised to a fractional
    // power is NaN. At 30 or 60 fps the exponent is whole and these checks would not meet that
    // case.
    EXPECT_FLOAT_EQ(Ease::FixedLerp(0.0f, 100.0f, -0.5f, 1.0f / 45), 0.0f);
    eng::Quaternion q = Ease::FixedSlerp(eng::Quaternion::identity(), eng::Quaternion::AngleAxis(90, {0, 0, 1}), 1.5f,
                                         1.0f / 45);
    EXPECT_FALSE(std::isnan(q.w));
}

TEST_F(EaseTest, RotationSmoothingBlendsByTheSameShare) {
    eng::Quaternion from = eng::Quaternion::identity();
    eng::Quaternion to = eng::Quaternion::AngleAxis(90, {0, 0, 1});
    eng::Quaternion slerp = Ease::FixedSlerp(from, to, 0.1f, 1.0f / 30);
    // The share at 1/30 s is 0.19 again, which makes 17.1 of the 90 degrees.
    EXPECT_NEAR(eng::Quaternion::Angle(from, slerp), 90 * 0.19f, 1e-2f);
    // After 1000 s the share is 1, so the result must be the target however the blend in between
    // is done.
    eng::Quaternion lerp = Ease::FixedLerp(from, to, 0.1f, 1000.0f);
    EXPECT_NEAR(eng::Quaternion::Angle(lerp, to), 0.0f, 1e-2f);
}

}  // namespace
