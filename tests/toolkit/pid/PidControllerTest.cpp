/*
 * Pins down the arithmetic of two families of controllers by stepping them with small numbers.
 * PidController1 and its vector form take a measured value and a goal, skip the derivative on
 * their first step and use the integral as it stood before the current step. PID takes the error
 * itself, adds the current step to its integral first and has a derivative from the start. Each
 * update changes the stored error and sum, so the order of calls inside a test matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "toolkit/PID.h"
#include "toolkit/PidController1.h"
#include "toolkit/PidController3.h"

using eng::Vector3;
using Zelto::PidController1;
using Zelto::PidController3;
using Zelto::PidSettings;
using Zelto::PidState;

namespace {

std::shared_ptr<PidSettings> Gains(float kp, float ki, float kd) {
    return std::make_shared<PidSettings>(kp, ki, kd);
}

TEST(PidController1, NoDerivativeOnTheFirstStepThenTheErrorSlope) {
    PidController1 pid(Gains(1, 0, 1));
    EXPECT_FLOAT_EQ(pid.Update(0, 2, 0.5f), 2.0f);
    // The error rose from 2 to 3 in half a second, so the slope adds 2 and the output is 5.
    EXPECT_FLOAT_EQ(pid.Update(0, 3, 0.5f), 3.0f + (3.0f - 2.0f) / 0.5f);
    EXPECT_FLOAT_EQ(pid.PrevError(), 3.0f);
    EXPECT_TRUE(pid.started);
}

TEST(PidController1, IntegralTermUsesTheSumBeforeThisStepsTrapezoid) {
    PidController1 pid(Gains(0, 1, 0));
    EXPECT_FLOAT_EQ(pid.Update(1, 3, 1.0f), 0.0f);  // e = 2, sum was 0; now (2 + 0) / 2 = 1
    EXPECT_FLOAT_EQ(pid.ErrorSum(), 1.0f);
    EXPECT_FLOAT_EQ(pid.Update(0, 4, 0.5f), 1.0f);  // sum before: 1; now 1 + (4 + 2) / 2 * 0.5
    EXPECT_FLOAT_EQ(pid.ErrorSum(), 2.5f);
}

TEST(PidController1, ZeroDeltaTimeHasNoDerivativeTerm) {
    PidController1 pid(Gains(1, 0, 100));
    pid.Update(0, 1, 0.1f);
    // The derivative gain of 100 would make a division by the zero time step impossible to miss;
    // only 1 * 5 is left.
    float out = pid.Update(0, 5, 0.0f);
    EXPECT_FLOAT_EQ(out, 5.0f);
    // (1 + 0) / 2 * 0.1 = 0.05. The second step has no width and adds nothing.
    EXPECT_FLOAT_EQ(pid.ErrorSum(), 0.05f);  // the trapezoid of the first step only
}

TEST(PidController1, StateRestoreKeepsStartedAndResetClearsIt) {
    PidController1 pid(Gains(0, 0, 1));
    pid.Update(0, 1, 1.0f);
    PidState<float> saved = pid.State();
    EXPECT_FLOAT_EQ(saved.prevE, 1.0f);
    EXPECT_FLOAT_EQ(saved.eSum, 0.5f);

    pid.Reset();
    EXPECT_FALSE(pid.started);
    EXPECT_EQ(pid.PrevError(), 0.0f);
    EXPECT_EQ(pid.ErrorSum(), 0.0f);
    // Restore brings back the error and the sum but leaves `started` alone, which Reset has just
    // cleared.
    pid.Restore(saved);
    EXPECT_FALSE(pid.started);  // restored state, but still no derivative on the next step
    EXPECT_FLOAT_EQ(pid.Update(0, 3, 1.0f), 0.0f);

    // The update above set `started` again, so the restored error now counts: (3 - 1) / 1 = 2.
    pid.Restore(PidState<float>(1.0f, 0.0f));
    EXPECT_TRUE(pid.started);
    EXPECT_FLOAT_EQ(pid.Update(0, 3, 1.0f), 2.0f);  // derivative from the restored previous error
}

TEST(PidController1, SharedSettingsRetuneEveryHolder) {
    auto gains = Gains(1, 0, 0);
    PidController1 a(gains), b(gains);
    // Both controllers hold the same settings object, so the new gain reaches them without a call
    // to either.
    gains->kp = 3;
    EXPECT_FLOAT_EQ(a.Update(0, 1, 1), 3.0f);
    EXPECT_FLOAT_EQ(b.Update(0, 1, 1), 3.0f);
    // Replaces the pointer in `a` only; `b` keeps the shared settings.
    a.SetSettings(Gains(-1, 0, 0));
    EXPECT_FLOAT_EQ(a.Update(0, 1, 1), -1.0f);
    EXPECT_THROW(a.SetSettings(nullptr), std::invalid_argument);
    EXPECT_THROW(PidController1(nullptr), std::invalid_argument);
}

TEST(PidController3, EachComponentBehavesLikeTheScalarController) {
    auto gains = Gains(0.5f, 0.25f, 2.0f);
    PidController3 vec(gains);
    PidController1 axes[3] = {PidController1(gains), PidController1(gains), PidController1(gains)};
    const Vector3 goals[] = {{1, -2, 3}, {0.5f, 4, -1}, {0, 0, 0}};
    const Vector3 measured[] = {{0, 0, 0}, {1, 1, 1}, {-2, 0.5f, 3}};
    // The zero in the middle runs the no-derivative case with history already stored, and the
    // third step then continues from it.
    const float dts[] = {0.1f, 0.0f, 0.2f};
    for (int step = 0; step < 3; ++step) {
        Vector3 out = vec.Update(measured[step], goals[step], dts[step]);
        // Each scalar Update advances that axis's history, so it must run exactly once per step to
        // stay level with the vector controller.
        for (int c = 0; c < 3; ++c)
            EXPECT_FLOAT_EQ(out[c], axes[c].Update(measured[step][c], goals[step][c], dts[step]))
                << "step " << step << " axis " << c;
    }
}

TEST(PID, IntegralIncludesThisStepAndTheDerivativeStartsAtOnce) {
    PID pid;
    EXPECT_EQ(pid.kP, 1.0f);
    EXPECT_EQ(pid.kI, 1.0f);
    EXPECT_EQ(pid.kD, 0.1f);
    // The second output is 2 + 2 - 2 = 2. Here the integral adds error times step length, not a
    // trapezoid, and the third argument (123, then 0) does not enter the result.
    PID p(2, 1, 0.5f);
    // First step: 2*3 + (3*0.5*1) + 0.5*(3-0)/0.5 = 6 + 1.5 + 3.
    EXPECT_FLOAT_EQ(p.GetOutput(3, 0.5f, 123.0f), 10.5f);
    // Second: 2*1 + (1.5 + 0.5) + 0.5*(1-3)/0.5.
    EXPECT_FLOAT_EQ(p.GetOutput(1, 0.5f, 0.0f), 2.0f);
}

TEST(PID, ZeroStepLengthGivesAFiniteOutput) {
    PID p(1, 1, 1);
    // The integral gains 4 * 0 and the derivative is left out, so only the proportional 4 remains.
    EXPECT_FLOAT_EQ(p.GetOutput(4, 0.0f, 0.0f), 4.0f);
}

TEST(PID, AngleErrorTakesTheShortWayRound) {
    // The result lies above -180 and up to 180, so both half-turn cases give +180. Several turns
    // are removed as well: -90 - 765 = -855, and two turns added make -135.
    const struct {
        float target, current, error;
    } cases[] = {{350, 10, -20}, {10, 350, 20},    {180, 0, 180}, {0, 180, 180},
                 {0, 0, 0},      {-90, 765, -135}, {30, -330, 0}};
    for (auto c : cases)
        EXPECT_NEAR(PID::AngleError(c.target, c.current), c.error, 1e-4f) << c.target << " " << c.current;
}

}  // namespace
