/*
 * Resample walks the polyline segment by segment and drops samples at even arc lengths; BSpline
 * steps a parameter evenly and has BSplineEvaluate blend the degree + 1 control points around it,
 * weighted by the matching basis function. The forms that return a list only wrap the filling
 * forms. No state is kept between calls. The result list must not be the input list, because it is
 * cleared or grown while the input is still being read.
 */
#include "toolkit/LineUtil.h"

#include <cmath>

#include "engine/math/Mathf.h"

using eng::Vector3;

std::vector<Vector3> LineUtil::Resample(const std::vector<Vector3>& inputs, float distance) {
    std::vector<Vector3> result;
    Resample(inputs, distance, result);
    return result;
}

void LineUtil::Resample(const std::vector<Vector3>& inputs, float distance, std::vector<Vector3>& result) {
    if (inputs.size() < 2 || !(distance > 0.0f)) return;
    // Samples are counted from this call's first point, so a list that already holds points is
    // appended to without shifting the spacing.
    const size_t first = result.size();
    result.push_back(inputs.front());
    float covered = 0.0f;
    for (size_t i = 0; i + 1 < inputs.size(); ++i) {
        const Vector3 a = inputs[i];
        const Vector3 b = inputs[i + 1];
        const float length = (b - a).Magnitude();
        // Distance from a to the next sample: its arc length less the length of the segments
        // already passed. With distance 1 and two segments of length 1.5, the first takes the
        // samples at 0 and 1; the second starts at s = 2 - 1.5 = 0.5 and takes 2 and 3.
        float s = static_cast<float>(result.size() - first) * distance - covered;
        while (s <= length) {
            result.push_back(Vector3::LerpUnclamped(a, b, eng::Mathf::Clamp01(s / length)));
            const float next = s + distance;
            if (!(next > s)) break;  // a step too small to move s any more would never end
            s = next;
        }
        covered += length;
    }
    // The threshold is a squared length, so an end point within about 0.00001 units of the last
    // sample counts as already present.
    if ((result.back() - inputs.back()).SqrMagnitude() >= 9.9999994e-11f) result.push_back(inputs.back());
}

std::vector<Vector3> LineUtil::BSpline(const std::vector<Vector3>& points, int div, int degree, bool cyclic) {
    std::vector<Vector3> result;
    BSpline(points, div, degree, cyclic, result);
    return result;
}

void LineUtil::BSpline(const std::vector<Vector3>& points, int div, int degree, bool cyclic,
                       std::vector<Vector3>& result) {
    result.clear();
    // No points have no curve, and a div of 0 would put every sample at t = NaN.
    if (points.empty() || div <= 0) return;
    const long long n = static_cast<long long>(points.size()) * div;
    // At t = -0.5 with degree 2, the indices -2, -1 and 0 all clamp to point 0 with weights 0, 0.5
    // and 0.5, so an open curve starts exactly on its first point.
    const float offset = cyclic ? 0.0f : -0.5f;
    for (long long i = 0; i <= n; ++i) {
        const float t = offset + static_cast<float>(i) / static_cast<float>(div);
        result.push_back(BSplineEvaluate(points, t, degree, cyclic));
    }
}

Vector3 LineUtil::BSplineEvaluate(const std::vector<Vector3>& points, float t, int degree, bool cyclic) {
    if (points.empty() || (degree != 1 && degree != 2)) return Vector3{};
    const long long count = static_cast<long long>(points.size());
    // First control index whose basis can reach t. For degree 2 and t = 1.2 this is ceil(-0.3) =
    // 0, and points 0, 1 and 2 get weights 0.045, 0.71 and 0.245, which add up to 1.
    const long long j0 = static_cast<long long>(std::ceil(t - (degree + 1) * 0.5f));
    Vector3 sum{};
    for (long long j = j0; j <= j0 + degree; ++j) {
        long long k = j;
        if (cyclic) {
            // The remainder of a negative number is negative in C++, hence the added count: -1
            // with 4 points becomes 3.
            k = ((j % count) + count) % count;
        } else if (k < 0) {
            k = 0;
        } else if (k >= count) {
            k = count - 1;
        }
        const float basisT = static_cast<float>(j);
        const float w = degree == 2 ? BSplineBasisWeight2(basisT, t) : BsplineBasisWeight1(basisT, t);
        sum += points[static_cast<size_t>(k)] * w;
    }
    return sum;
}

float LineUtil::BsplineBasisWeight1(float basisT, float t) {
    const float d = std::fabs(t - basisT);
    return d < 1.0f ? 1.0f - d : 0.0f;
}

float LineUtil::BSplineBasisWeight2(float basisT, float t) {
    const float x = t - basisT;
    if (x < -1.5f) return 0.0f;
    if (x < -0.5f) return 0.5f * (x + 1.5f) * (x + 1.5f);
    if (x < 0.5f) return 0.75f - x * x;
    if (x < 1.5f) return 0.5f * (x - 1.5f) * (x - 1.5f);
    return 0.0f;
}
