/*
 * Checks the polyline helpers with small inputs whose results can be worked out by hand. Resample
 * walks a line at even arc lengths, while BSpline samples a curve that BSplineEvaluate computes at
 * one parameter from the basis weights. The tests also fix how the overloads with a result list
 * treat its old contents, and what bad input returns.
 */
#include <gtest/gtest.h>

#include <vector>

#include "toolkit/LineUtil.h"

using eng::Vector3;
using Points = std::vector<Vector3>;

namespace {

// The size check returns from this helper on a mismatch, which keeps the loop from indexing past
// the shorter list. The calling test itself carries on.
void ExpectPoints(const Points& got, const Points& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-5f) << "point " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-5f) << "point " << i;
        EXPECT_NEAR(got[i].z, want[i].z, 1e-5f) << "point " << i;
    }
}

struct ResampleCase {
    const char* name;
    Points inputs;
    float distance;
    Points want;
};

// Distance is measured along the whole line and not per segment. In the corner case the sample at
// length 2 has used 1.5 on the first segment, so it lies 0.5 up the second; the one at length 3 is
// the end itself and is not added again. Fewer than two points or a distance not above zero give
// an empty list.
TEST(LineUtilResample, SamplesAtEvenArcLengthsPlusTheEnd) {
    const std::vector<ResampleCase> cases = {
        {"end added after the last whole step", {{0, 0, 0}, {2.5f, 0, 0}}, 1.0f, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2.5f, 0, 0}}},
        {"end not repeated when a sample lands on it", {{0, 0, 0}, {2.5f, 0, 0}}, 1.25f, {{0, 0, 0}, {1.25f, 0, 0}, {2.5f, 0, 0}}},
        {"spacing runs on across a corner", {{0, 0, 0}, {1.5f, 0, 0}, {1.5f, 1.5f, 0}}, 1.0f,
         {{0, 0, 0}, {1, 0, 0}, {1.5f, 0.5f, 0}, {1.5f, 1.5f, 0}}},
        {"zero-length segment is skipped", {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 1.0f, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}},
        {"distance longer than the line", {{0, 0, 0}, {0, 2, 0}}, 5.0f, {{0, 0, 0}, {0, 2, 0}}},
        {"one point", {{1, 2, 3}}, 1.0f, {}},
        {"zero distance", {{0, 0, 0}, {2, 0, 0}}, 0.0f, {}},
        {"negative distance", {{0, 0, 0}, {2, 0, 0}}, -1.0f, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectPoints(LineUtil::Resample(c.inputs, c.distance), c.want);
    }
}

// New samples go after the existing point, and the spacing is counted from the first input, not
// from that old point. A refused distance leaves the list as it was.
TEST(LineUtilResample, AppendsWithoutShiftingTheSpacing) {
    Points result{{9, 9, 9}};
    LineUtil::Resample({{0, 0, 0}, {2, 0, 0}}, 1.0f, result);
    ExpectPoints(result, {{9, 9, 9}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}});

    Points untouched{{9, 9, 9}};
    LineUtil::Resample({{0, 0, 0}, {2, 0, 0}}, 0.0f, untouched);
    ExpectPoints(untouched, {{9, 9, 9}});
}

TEST(LineUtilBSpline, OpenQuadraticRunsFromFirstToLastPoint) {
    const Points points{{0, 0, 0}, {2, 4, 0}, {4, 0, 1}};
    const Points curve = LineUtil::BSpline(points, 20, 2, false);
    // 3 points times 20 divisions plus the final sample; index 30 is therefore the middle of the
    // curve.
    ASSERT_EQ(curve.size(), 61u);
    ExpectPoints({curve.front(), curve.back()}, {points.front(), points.back()});
    // Smooth: passes inside the corner, not through the middle point.
    EXPECT_NEAR(curve[30].x, 2.0f, 1e-5f);
    EXPECT_NEAR(curve[30].y, 3.0f, 1e-5f);  // 0.125 * 0 + 0.75 * 4 + 0.125 * 0
}

// Unlike Resample, this overload drops what the list held. The 5 points are 2 points times 2
// divisions plus 1.
TEST(LineUtilBSpline, ResultListIsClearedAndReused) {
    Points result{{7, 7, 7}, {8, 8, 8}};
    LineUtil::BSpline({{0, 0, 0}, {1, 0, 0}}, 2, 2, false, result);
    EXPECT_EQ(result.size(), 5u);
    EXPECT_EQ(result.front(), Vector3(0, 0, 0));
}

// The parameter counts in control points: 1.0 is the second point itself and 1.5 lies halfway
// between the second and third.
TEST(LineUtilBSpline, LinearDegreeInterpolatesTheControlPoints) {
    const Points points{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}};
    ExpectPoints({LineUtil::BSplineEvaluate(points, 1.0f, 1, false), LineUtil::BSplineEvaluate(points, 1.5f, 1, false)},
                 {{2, 0, 0}, {2, 1, 0}});
}

// A closed curve over 4 points repeats every 4 units of the parameter. Subtracting 8 makes it
// negative, which a plain remainder in C++ would turn into a negative index.
TEST(LineUtilBSpline, CyclicWrapsRoundAndOpenClampsToTheEnds) {
    const Points points{{0, 0, 0}, {3, 0, 0}, {3, 3, 0}, {0, 3, 0}};
    for (float t : {0.0f, 0.3f, 1.7f, 3.9f}) {
        const Vector3 a = LineUtil::BSplineEvaluate(points, t, 2, true);
        const Vector3 b = LineUtil::BSplineEvaluate(points, t + 4.0f, 2, true);
        const Vector3 c = LineUtil::BSplineEvaluate(points, t - 8.0f, 2, true);
        EXPECT_NEAR((a - b).Magnitude(), 0.0f, 1e-4f) << "t " << t;
        EXPECT_NEAR((a - c).Magnitude(), 0.0f, 1e-4f) << "t " << t;
    }
    // Before the first point an open curve stays on it.
    EXPECT_EQ(LineUtil::BSplineEvaluate(points, -5.0f, 2, false), Vector3(0, 0, 0));
    EXPECT_EQ(LineUtil::BSplineEvaluate(points, 20.0f, 2, false), Vector3(0, 3, 0));
    EXPECT_EQ(LineUtil::BSpline(points, 4, 2, true).size(), 17u);
}

// Both points have positive coordinates, so no weighted average of them could be mistaken for the
// zero vector. The empty lists are tried as cyclic because wrapping an index by a size of zero
// must be avoided.
TEST(LineUtilBSpline, UnsupportedInputsGiveNothingOrZero) {
    const Points points{{1, 1, 1}, {2, 2, 2}};
    EXPECT_EQ(LineUtil::BSplineEvaluate(points, 0.5f, 3, false), Vector3(0, 0, 0));
    EXPECT_EQ(LineUtil::BSplineEvaluate(points, 0.5f, -1, false), Vector3(0, 0, 0));
    EXPECT_EQ(LineUtil::BSplineEvaluate({}, 0.5f, 2, true), Vector3(0, 0, 0));
    EXPECT_TRUE(LineUtil::BSpline(points, 0, 2, false).empty());
    EXPECT_TRUE(LineUtil::BSpline(points, -3, 2, false).empty());
    EXPECT_TRUE(LineUtil::BSpline({}, 20, 2, true).empty());
}

TEST(LineUtilBSpline, BasisWeightsAreTheUniformBSplineBases) {
    struct Case {
        float x, w1, w2;
    };
    // Weights are taken around 3 and not 0, which shows that only the offset counts. The linear
    // weight reaches zero at offset 1, the quadratic one at 1.5; at offset 1 the latter is half of
    // 0.5 squared, 0.125.
    for (const Case& c : std::vector<Case>{{-2.0f, 0, 0},
                                           {-1.5f, 0, 0},
                                           {-1.0f, 0, 0.125f},
                                           {-0.5f, 0.5f, 0.5f},
                                           {0.0f, 1, 0.75f},
                                           {0.5f, 0.5f, 0.5f},
                                           {1.0f, 0, 0.125f},
                                           {1.5f, 0, 0}}) {
        EXPECT_FLOAT_EQ(LineUtil::BsplineBasisWeight1(3.0f, 3.0f + c.x), c.w1) << "x " << c.x;
        EXPECT_FLOAT_EQ(LineUtil::BSplineBasisWeight2(3.0f, 3.0f + c.x), c.w2) << "x " << c.x;
    }
    // The quadratic weights of the three points in reach sum to 1 anywhere.
    for (float t : {0.0f, 0.25f, 0.49f, 0.5f, 0.9f}) {
        float sum = 0;
        // Indices -2 to 2 cover every point within 1.5 of these parameters. The set in reach
        // changes at 0.5, where points 0 and 1 weigh 0.5 each, so values on both sides of it are
        // tried.
        for (int j = -2; j <= 2; ++j) sum += LineUtil::BSplineBasisWeight2(static_cast<float>(j), t);
        EXPECT_NEAR(sum, 1.0f, 1e-6f) << "t " << t;
    }
}

}  // namespace
