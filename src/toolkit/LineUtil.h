// LineUtil: point-list operations of the tube pipeline: arc-length resampling of a polyline and
// sampling of a uniform B-spline over control points. The forms that take a result list write into
// it, so callers that run every frame can keep one list and allocate nothing once it has grown.
#pragma once
#include <vector>

#include "engine/math/Vector3.h"

class LineUtil {
public:
    // Points at arc lengths 0, distance, 2 * distance, ... along the polyline, plus its end point
    // (not repeated when a sample already lies on it). Fewer than 2 inputs or a distance of 0 or
    // less gives nothing.
    static std::vector<eng::Vector3> Resample(const std::vector<eng::Vector3>& inputs, float distance);
    // Same, appended to `result`.
    static void Resample(const std::vector<eng::Vector3>& inputs, float distance, std::vector<eng::Vector3>& result);

    // count * div + 1 samples of the B-spline of `degree` (1 or 2) over `points`. Open curves run
    // from t = -0.5 to count - 0.5 (from the first point to the last); cyclic ones from 0 to count.
    // A div of 0 or less, or no points, gives nothing.
    static std::vector<eng::Vector3> BSpline(const std::vector<eng::Vector3>& points, int div, int degree, bool cyclic);
    // Same, into `result` (cleared first).
    static void BSpline(const std::vector<eng::Vector3>& points, int div, int degree, bool cyclic,
                        std::vector<eng::Vector3>& result);

    // The curve at parameter t. Control index j sits at t = j; indices outside the list wrap round
    // when `cyclic` and stick to the end points otherwise. Degrees other than 1 and 2 give zero.
    static eng::Vector3 BSplineEvaluate(const std::vector<eng::Vector3>& points, float t, int degree, bool cyclic);

    // Weight of the control point at basisT for parameter t: linear (hat of width 2) and uniform
    // quadratic (support of width 3) B-spline bases.
    static float BsplineBasisWeight1(float basisT, float t);
    static float BSplineBasisWeight2(float basisT, float t);
};
