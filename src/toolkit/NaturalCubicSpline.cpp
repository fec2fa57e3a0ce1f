/*
 * Fits one cubic piece between each pair of neighbouring kept points and answers queries over
 * those pieces. Build sets up a tridiagonal system whose unknowns c are the quadratic coefficients
 * at the points, has LinearEquation solve it, and passes neighbouring values to CreateInterval.
 * Evaluation and dumping are handed to SplineUtility, while the field sums and the nearest-point
 * search loop over the pieces here.
 */
#include "toolkit/NaturalCubicSpline.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "toolkit/LinearEquation.h"
#include "toolkit/SplineUtility.h"

using eng::Vector3;

namespace {
std::vector<float> IndexTimes(size_t n) {
    std::vector<float> times(n);
    for (size_t i = 0; i < n; ++i) times[i] = static_cast<float>(i);
    return times;
}
}  // namespace

NaturalCubicSpline::NaturalCubicSpline(const std::vector<Vector3>& points) {
    Build(points, IndexTimes(points.size()));
}

NaturalCubicSpline::NaturalCubicSpline(const std::vector<Vector3>& points, const std::vector<float>& times) {
    Build(points, times);
}

void NaturalCubicSpline::Build(const std::vector<Vector3>& points, const std::vector<float>& times) {
    if (times.empty() || times.size() > points.size())
        throw std::out_of_range(
            "NaturalCubicSpline: needs at least one point and no more times than points (" +
            std::to_string(points.size()) + " points, " + std::to_string(times.size()) + " times)");
    std::vector<Vector3> p{points[0]};
    std::vector<float> t{times[0]};
    for (size_t i = 1; i < times.size(); ++i) {
        // Compared with the entry just before in the input, not with the last one kept.
        if (times[i] > times[i - 1]) {
            p.push_back(points[i]);
            t.push_back(times[i]);
        }
    }
    const size_t n = p.size();
    if (n == 1) {
        intervals.emplace_back(p[0], 0.0f);
        return;
    }
    std::vector<float> a(3 * n, 0.0f);
    std::vector<Vector3> b(n);
    // The first and last rows read 1 * c = 0, which gives the spline its zero second derivative at
    // both ends. With two points these are the only rows, and the piece is a straight line.
    a[1] = 1.0f;
    a[3 * (n - 1) + 1] = 1.0f;
    // Each inner row makes the slopes of the two pieces meeting at point i equal. For heights 0,
    // 1, 0 at times 0, 1, 2 the diagonal is 4 and the right side (-1 - 1) * 3 = -6, so c = -1.5.
    // With positive time steps the diagonal outweighs its neighbours, which suits a solver without
    // pivoting.
    for (size_t i = 1; i + 1 < n; ++i) {
        float h0 = t[i] - t[i - 1];
        float h1 = t[i + 1] - t[i];
        a[3 * i] = h0;
        a[3 * i + 1] = 2.0f * (h0 + h1);
        a[3 * i + 2] = h1;
        b[i] = ((p[i + 1] - p[i]) / h1 - (p[i] - p[i - 1]) / h0) * 3.0f;
    }
    std::vector<Vector3> c(n);
    LinearEquation::SolveTridiagonal(a, b, c);
    intervals.reserve(n - 1);
    for (size_t k = 0; k + 1 < n; ++k)
        intervals.push_back(CreateInterval(p[k], p[k + 1], c[k], c[k + 1], t[k], t[k + 1]));
}

CubicSplineInterval3d NaturalCubicSpline::CreateInterval(Vector3 p0, Vector3 p1, Vector3 c0, Vector3 c1,
                                                         float t0, float t1) {
    float h = t1 - t0;
    // a1 is chosen so that the cubic reaches p1 after h, and a3 so that its quadratic coefficient
    // moves from c0 to c1. For the first piece of heights 0, 1, 0 this gives a1 = 1.5 and a3 =
    // -0.5: 1.5 - 0.5 = 1 at the end, with slope 1.5 - 1.5 = 0.
    Vector3 a1 = (p1 - p0) / h - (c0 * 2.0f + c1) * (h / 3.0f);
    Vector3 a3 = (c1 - c0) / (3.0f * h);
    return {a3, c0, a1, p0, t0, t1};
}

void NaturalCubicSpline::Evaluate(std::vector<Vector3>& outputPoints, float stepT) const {
    SplineUtility::Evaluate(intervals, outputPoints, stepT);
}

Vector3 NaturalCubicSpline::Evaluate(float t) const { return SplineUtility::Evaluate(intervals, t); }

Vector3 NaturalCubicSpline::EvaluateDerivative(float t) const {
    return SplineUtility::EvaluateDerivative(intervals, t);
}

void NaturalCubicSpline::Dump() const { SplineUtility::Dump(intervals); }

Vector3 NaturalCubicSpline::CalcForwardField(Vector3 point, float sigma, float curvatureBlend,
                                             int iteration) const {
    Vector3 sum;
    for (auto& piece : intervals) sum += piece.CalcForwardField(point, sigma, curvatureBlend, iteration);
    return sum;
}

Vector3 NaturalCubicSpline::CalcDerivativeField(Vector3 point, float sigma, int iteration) const {
    Vector3 sum;
    for (auto& piece : intervals) sum += piece.CalcDerivativeField(point, sigma, iteration);
    return sum;
}

Vector3 NaturalCubicSpline::FindNearest(float& tOut, Vector3 point, int iteration) const {
    tOut = 0.0f;
    Vector3 nearest;
    float best = std::numeric_limits<float>::infinity();
    for (auto& piece : intervals) {
        float t, sq;
        Vector3 candidate = piece.FindNearest(t, sq, point, iteration);
        // Starting from infinity lets the first finite distance win, and a NaN distance fails the
        // comparison and is passed over.
        if (sq < best) {
            best = sq;
            nearest = candidate;
            tOut = t;
        }
    }
    return nearest;
}
