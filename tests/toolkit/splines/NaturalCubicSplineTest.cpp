#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "toolkit/NaturalCubicSpline.h"

using eng::Vector3;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float eps = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

const std::vector<Vector3> kArch{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};

TEST(NaturalCubicSpline, ArchThroughThreePointsIsNaturalAtBothEnds) {
    NaturalCubicSpline spline(kArch);
    ASSERT_EQ(spline.IntervalCount(), 2);
    EXPECT_EQ(spline.BeginTime(), 0.0f);
    EXPECT_EQ(spline.EndTime(), 2.0f);
    for (int i = 0; i < 3; ++i)
        ExpectNear(spline.Evaluate(static_cast<float>(i)), kArch[static_cast<size_t>(i)]);
    ExpectNear(spline.EvaluateDerivative(1.0f), {1, 0, 0});
    ExpectNear(spline.intervals[0].EvaluateSecondDerivative(0.0f), {0, 0, 0});
    ExpectNear(spline.intervals[1].EvaluateSecondDerivative(2.0f), {0, 0, 0});
    // Both pieces meet at t = 1 with the same slope and curvature.
    ExpectNear(spline.intervals[0].EvaluateDerivative(1.0f), spline.intervals[1].EvaluateDerivative(1.0f));
    ExpectNear(spline.intervals[0].EvaluateSecondDerivative(1.0f),
               spline.intervals[1].EvaluateSecondDerivative(1.0f));
}

TEST(NaturalCubicSpline, KeepsOnlyPointsWhoseTimeRisesOverThePreviousEntry) {
    struct Case {
        std::vector<float> times;
        std::vector<float> keptTimes;
    };
    const Case cases[] = {
        {{0, 1, 1, 2}, {0, 1, 2}},
        // Compared with the entry just before in the input, so 1.5 (> 1) stays although it is below 2.
        {{0, 2, 1, 1.5f}, {0, 2, 1.5f}},
        {{0, 1, 2, 3}, {0, 1, 2, 3}},
    };
    const std::vector<Vector3> points{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    for (const Case& c : cases) {
        NaturalCubicSpline spline(points, c.times);
        std::vector<float> kept;
        for (auto& piece : spline.intervals) kept.push_back(piece.t0);
        kept.push_back(spline.intervals.back().t1);
        EXPECT_EQ(kept, c.keptTimes) << "times " << c.times[1] << ", " << c.times[2] << ", " << c.times[3];
    }
    // Falling times keep only the first point: a constant piece at time 0.
    NaturalCubicSpline falling(points, {3, 2, 1, 0});
    ASSERT_EQ(falling.IntervalCount(), 1);
    EXPECT_EQ(falling.BeginTime(), 0.0f);
    ExpectNear(falling.Evaluate(3.0f), points[0]);
}

TEST(NaturalCubicSpline, DroppedPointIsSkippedNotInterpolated) {
    // The third point repeats time 1; the spline goes from (1,0,0) straight to the fourth point.
    NaturalCubicSpline spline({{0, 0, 0}, {1, 0, 0}, {5, 5, 5}, {2, 0, 0}}, {0, 1, 1, 2});
    ASSERT_EQ(spline.IntervalCount(), 2);
    ExpectNear(spline.Evaluate(2.0f), {2, 0, 0});
    ExpectNear(spline.Evaluate(1.5f), {1.5f, 0, 0});
}

TEST(NaturalCubicSpline, SinglePointIsConstantAtTimeZero) {
    NaturalCubicSpline spline(std::vector<Vector3>{{4, 5, 6}}, {7.0f});
    EXPECT_EQ(spline.IntervalCount(), 1);
    EXPECT_EQ(spline.BeginTime(), 0.0f);
    EXPECT_EQ(spline.EndTime(), 0.0f);
    for (float t : {-3.0f, 0.0f, 7.0f, 100.0f}) ExpectNear(spline.Evaluate(t), {4, 5, 6});
    ExpectNear(spline.EvaluateDerivative(1.0f), {0, 0, 0});
}

TEST(NaturalCubicSpline, MissingPointsOrExtraTimesAreOutOfRange) {
    EXPECT_THROW(NaturalCubicSpline(std::vector<Vector3>{}), std::out_of_range);
    EXPECT_THROW(NaturalCubicSpline({{0, 0, 0}}, std::vector<float>{}), std::out_of_range);
    EXPECT_THROW(NaturalCubicSpline({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2}), std::out_of_range);
}

TEST(NaturalCubicSpline, EvenSamplingCoversBothEnds) {
    NaturalCubicSpline spline(kArch);
    std::vector<Vector3> samples{{9, 9, 9}};
    spline.Evaluate(samples, 0.5f);
    ASSERT_EQ(samples.size(), 5u);
    for (size_t i = 0; i < samples.size(); ++i)
        ExpectNear(samples[i], spline.Evaluate(0.5f * static_cast<float>(i)));
}

TEST(NaturalCubicSpline, NonPositiveStepFailsBeforeTouchingTheOutput) {
    NaturalCubicSpline spline(kArch);
    for (float step : {0.0f, -1.0f}) {
        std::vector<Vector3> samples{{9, 9, 9}};
        try {
            spline.Evaluate(samples, step);
            ADD_FAILURE() << "no error for step " << step;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "stepT must > 0.");
        }
        EXPECT_EQ(samples.size(), 1u);
    }
}

TEST(NaturalCubicSpline, SamplingStartsAtTimeZeroEvenWhenTheSplineStartsLater) {
    NaturalCubicSpline spline({{0, 0, 0}, {1, 0, 0}}, {1.0f, 2.0f});
    std::vector<Vector3> samples;
    spline.Evaluate(samples, 1.0f);
    ASSERT_EQ(samples.size(), 3u);
    ExpectNear(samples[0], {-1, 0, 0});  // extrapolated from the first piece
}

TEST(NaturalCubicSpline, FindNearestPicksThePieceAndTimeClosestToThePoint) {
    NaturalCubicSpline line({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    float t = -1.0f;
    ExpectNear(line.FindNearest(t, {2.25f, 1.0f, 0.0f}, 8), {2.25f, 0, 0}, 1e-4f);
    EXPECT_NEAR(t, 2.25f, 1e-4f);
    // Past the end the nearest is the end point, on the last piece.
    ExpectNear(line.FindNearest(t, {5.0f, 0.0f, 0.0f}, 4), {3, 0, 0}, 1e-4f);
    EXPECT_NEAR(t, 3.0f, 1e-4f);
}

TEST(NaturalCubicSpline, FindNearestWithoutIterationsOrOnASinglePoint) {
    NaturalCubicSpline line({{0, 0, 0}, {1, 0, 0}});
    float t = -1.0f;
    ExpectNear(line.FindNearest(t, {0.5f, 1.0f, 0.0f}, 0), {0, 0, 0});
    EXPECT_EQ(t, 0.0f);
    // A constant piece has zero-length chords: its nearest point is the point itself, not NaN.
    NaturalCubicSpline single(std::vector<Vector3>{{4, 5, 6}});
    ExpectNear(single.FindNearest(t, {0, 0, 0}, 3), {4, 5, 6});
    EXPECT_EQ(t, 0.0f);
}

TEST(NaturalCubicSpline, FieldsAreGaussianWeightedTangentsSummedOverPieces) {
    NaturalCubicSpline line({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    // On a straight line at unit speed the tangent is +x everywhere; a huge sigma makes every weight
    // dt, so the sum is the total time 2 along +x. The second derivative is zero, so the blend
    // does not matter.
    ExpectNear(line.CalcDerivativeField({1, 0, 0}, 1e6f, 3), {2, 0, 0}, 1e-4f);
    ExpectNear(line.CalcForwardField({1, 0, 0}, 1e6f, 5.0f, 3), {2, 0, 0}, 1e-4f);
    // A point far away gets almost nothing; a negative iteration gets exactly nothing.
    EXPECT_LT(line.CalcDerivativeField({0, 100, 0}, 1.0f, 3).Magnitude(), 1e-6f);
    ExpectNear(line.CalcDerivativeField({1, 0, 0}, 1.0f, -1), {0, 0, 0}, 0.0f);
}

TEST(NaturalCubicSpline, ForwardFieldBlendsInTheCurvature) {
    NaturalCubicSpline arch(kArch);
    const CubicSplineInterval3d& piece = arch.intervals[0];
    // One sample (iteration 0) at the middle of the piece, weight dt * exp(-d^2 / 2 sigma^2).
    Vector3 p{0.2f, 0.8f, 0.0f};
    float t = 0.5f;
    float w = 1.0f * std::exp(-(piece.Evaluate(t) - p).SqrMagnitude() / 2.0f);
    Vector3 expected = (piece.EvaluateDerivative(t) + piece.EvaluateSecondDerivative(t) * 0.5f) * w;
    ExpectNear(piece.CalcForwardField(p, 1.0f, 0.5f, 0), expected);
}

}  // namespace
