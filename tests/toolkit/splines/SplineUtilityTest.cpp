/*
 * Checks the helpers that work on lists of cubic pieces: finding the piece for a time, even
 * sampling, error against points, time generation and nearest point on a segment. The pieces are
 * built by hand from their coefficients, highest power first, followed by begin and end time. Most
 * are constants or ramps, so expected values can be worked out in the head. The last tests cover
 * the pieces themselves, namely their text forms and slope.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "LogCapture.h"
#include "toolkit/CubicSplineInterval1d.h"
#include "toolkit/CubicSplineInterval3d.h"
#include "toolkit/SplineUtility.h"

using eng::Vector3;

namespace {

// Pieces over [0, 1), [1, 3), [3, 4], each constant at its index, so the value names the piece.
std::vector<CubicSplineInterval1d> Steps() {
    return {{0, 0, 0, 0, 0, 1}, {0, 0, 0, 1, 1, 3}, {0, 0, 0, 2, 3, 4}};
}

// A shared boundary belongs to the later piece, so t = 1 gives index 1. Times before the first
// piece or after the last are served by those end pieces, while an empty list has none to offer
// and throws.
TEST(SplineUtility, FindIntervalTakesTheLastPieceThatBeganAndExtrapolatesAtTheEnds) {
    const auto steps = Steps();
    const struct {
        float t;
        int index;
    } cases[] = {{-5, 0}, {0, 0}, {0.99f, 0}, {1, 1}, {2.5f, 1}, {3, 2}, {4, 2}, {100, 2}};
    for (auto c : cases) {
        EXPECT_EQ(SplineUtility::FindInterval(steps, c.t), c.index) << "t=" << c.t;
        EXPECT_EQ(SplineUtility::Evaluate(steps, c.t), static_cast<float>(c.index)) << "t=" << c.t;
    }
    EXPECT_THROW(SplineUtility::FindInterval(std::vector<CubicSplineInterval1d>{}, 0.0f), std::out_of_range);
}

TEST(SplineUtility, EvenSamplingOfScalarPiecesFollowsEachPieceUntilItEnds) {
    // A ramp t on [0, 2] then a flat 10 on [2, 3].
    std::vector<CubicSplineInterval1d> pieces{{0, 0, 1, 0, 0, 2}, {0, 0, 0, 10, 2, 3}};
    std::vector<float> samples;
    // Sampling treats boundaries differently from FindInterval, which would pick the flat piece at
    // t = 2 and give 10 there.
    SplineUtility::Evaluate(pieces, samples, 1.0f);
    // t = 2 still belongs to the ramp: a piece is left only once it ended before t.
    EXPECT_EQ(samples, (std::vector<float>{0, 1, 2, 10}));
    // The four earlier samples must be gone: the output is replaced, not appended to.
    SplineUtility::Evaluate(std::vector<CubicSplineInterval1d>{}, samples, 1.0f);
    EXPECT_TRUE(samples.empty());
}

// For the range 0 to 4 only 1, -3 and 2 count, so the largest deviation from zero is 3 and the
// 100s at the ends are ignored. The range 1 to 2 has nothing inside and yields 0.
TEST(SplineUtility, MaxErrorLooksOnlyStrictlyInsideTheIndexRange) {
    CubicSplineInterval1d zero(0.0f, 0.0f);
    const std::vector<float> points{100, 1, -3, 2, 100};
    EXPECT_EQ(SplineUtility::EvaluateMaxError(zero, points, 0, 4), 3.0f);
    EXPECT_EQ(SplineUtility::EvaluateMaxError(zero, points, 1, 2), 0.0f);
    // The 3D form uses the Euclidean distance; the piece is evaluated at the index as a time.
    CubicSplineInterval3d ramp({0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 0, 0}, 0, 3);
    const std::vector<Vector3> path{{0, 0, 0}, {1, 3, 4}, {2, 0, 0}, {0, 0, 0}};
    // At index 1 the ramp is at (1, 0, 0) and the path at (1, 3, 4), a distance of 5; at index 2
    // they coincide.
    EXPECT_FLOAT_EQ(SplineUtility::EvaluateMaxError(ramp, path, 0, 3), 5.0f);
    EXPECT_THROW(SplineUtility::EvaluateMaxError(zero, points, 0, 9), std::out_of_range);
}

TEST(SplineUtility, TimesFromDistancesAccumulateScaledSteps) {
    const std::vector<Vector3> path{{0, 0, 0}, {3, 4, 0}, {3, 4, 2}};
    // The steps are 5 and 2 long, halved to 2.5 and 1 and summed from 0, giving one time per
    // point.
    EXPECT_EQ(SplineUtility::GenerateTimeArrayByDistance(path, 0.5f), (std::vector<float>{0, 2.5f, 3.5f}));
    // Scalar steps use the absolute difference, 2 and then 3, so falling values still move time
    // forward.
    EXPECT_EQ(SplineUtility::GenerateTimeArrayByDistance(std::vector<float>{1, -1, 2}, 1.0f),
              (std::vector<float>{0, 2, 5}));
    EXPECT_TRUE(SplineUtility::GenerateTimeArrayByDistance(std::vector<float>{}, 1.0f).empty());
}

TEST(SplineUtility, NearestPointOnSegmentIsClampedToItsEnds) {
    const Vector3 begin{1, 0, 0};
    // The second argument is the offset from begin to end, not the end point, so this segment runs
    // from x = 1 to x = 3.
    const Vector3 along{2, 0, 0};
    const struct {
        Vector3 point;
        float fraction;
        float sqDistance;
    } cases[] = {
        {{2, 1, 0}, 0.5f, 1.0f},   // above the middle
        {{5, 0, 3}, 1.0f, 13.0f},  // beyond the end: the end point (3,0,0)
        {{-1, 2, 0}, 0.0f, 8.0f},  // before the begin
    };
    for (auto c : cases) {
        float sq = -1.0f;
        EXPECT_FLOAT_EQ(SplineUtility::FindNearestToLineSegment(sq, begin, along, c.point), c.fraction);
        EXPECT_NEAR(sq, c.sqDistance, 1e-5f);
    }
    float sq = -1.0f;
    // A segment of zero length would give 0 / 0; the expected fraction is 0, with the distance
    // measured to the begin point.
    EXPECT_EQ(SplineUtility::FindNearestToLineSegment(sq, begin, {0, 0, 0}, {1, 2, 0}), 0.0f);
    EXPECT_FLOAT_EQ(sq, 4.0f);
}

TEST(SplineIntervals, TextFormsAndDump) {
    CubicSplineInterval3d piece({1, 0, 0}, {0, -2, 0}, {0, 0, 0.5f}, {1, 2, 3}, 0.3f, 1.5f);
    EXPECT_EQ(
        piece.ToString(),
        "0.3-1.5 (1.0000, 0.0000, 0.0000)t^3 + (0.0000, -2.0000, 0.0000)t^2 + (0.0000, 0.0000, 0.5000)t + "
        "(1.0000, 2.0000, 3.0000)");
    CubicSplineInterval1d scalar(1.5f, -0.25f, 0.125f, 2.0f, 0.0f, 1.0f);
    // Negative coefficients keep their own sign after the plus. Scalars print three decimals and
    // vectors four, while times are cut to one.
    EXPECT_EQ(scalar.ToString(), "0.0-1.0 1.500t^3 + -0.250t^2 + 0.125t + 2.000");
    // The two-argument form takes a value and a time and makes a piece of zero duration that
    // returns the value at any t.
    CubicSplineInterval1d constant(3.0f, 2.0f);
    EXPECT_EQ(constant.BeginT(), 2.0f);
    EXPECT_EQ(constant.EndT(), 2.0f);
    EXPECT_EQ(constant.Evaluate(10.0f), 3.0f);

    LogCapture log;
    SplineUtility::Dump(std::vector<CubicSplineInterval1d>{scalar, constant});
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.Last(), "0\t " + scalar.ToString() + "\n1\t " + constant.ToString() + "\n");
}

// The polynomial runs on time since the piece began, x = t - 1, so at t = 1 only the linear
// coefficient 3 is left in the slope.
TEST(SplineIntervals, ScalarPieceDerivative) {
    CubicSplineInterval1d p(1, 2, 3, 4, 1, 2);
    // x = 1: value 1 + 2 + 3 + 4, slope 3 + 4 + 3.
    EXPECT_EQ(p.Evaluate(2.0f), 10.0f);
    EXPECT_EQ(p.EvaluateDerivative(2.0f), 10.0f);
    EXPECT_EQ(p.EvaluateDerivative(1.0f), 3.0f);
}

}  // namespace
