/*
 * Answers queries about a point near one spline piece by sampling the piece evenly in time. The
 * field methods share one weighted sum and differ only in the term they add, while the
 * nearest-point search treats the piece as a chain of straight chords, so a higher iteration count
 * brings it closer to the curve.
 */
#include "toolkit/CubicSplineInterval3d.h"

#include <cmath>
#include <limits>

#include "engine/core/NumberText.h"
#include "toolkit/VectorText.h"
#include "toolkit/SplineUtility.h"

template <class F>
eng::Vector3 CubicSplineInterval3d::WeightedSum(eng::Vector3 point, float sigma, int iteration,
                                                F term) const {
    eng::Vector3 sum;
    // Zero is valid and gives one sample in the middle; -1 would make the step divide by zero.
    if (iteration < 0) return sum;
    const int n = iteration + 1;
    const float dt = (t1 - t0) / static_cast<float>(n);
    const float twoSigmaSq = 2.0f * sigma * sigma;
    for (int j = 0; j < n; ++j) {
        // Samples sit in the middle of their steps: from 0 to 1 with iteration 3, they fall at
        // 0.125, 0.375, 0.625 and 0.875.
        float t = t0 + dt * (static_cast<float>(j) + 0.5f);
        // The factor dt makes the sum approximate an integral over time, so more samples refine it
        // rather than enlarge it. It is not divided by the total weight, so the field fades away
        // from the curve.
        float w = dt * std::exp(-(Evaluate(t) - point).SqrMagnitude() / twoSigmaSq);
        sum += term(t) * w;
    }
    return sum;
}

eng::Vector3 CubicSplineInterval3d::CalcForwardField(eng::Vector3 point, float sigma, float curvatureBlend,
                                                     int iteration) const {
    return WeightedSum(point, sigma, iteration, [&](float t) {
        return EvaluateDerivative(t) + EvaluateSecondDerivative(t) * curvatureBlend;
    });
}

eng::Vector3 CubicSplineInterval3d::CalcDerivativeField(eng::Vector3 point, float sigma,
                                                        int iteration) const {
    return WeightedSum(point, sigma, iteration, [&](float t) { return EvaluateDerivative(t); });
}

eng::Vector3 CubicSplineInterval3d::FindNearest(float& tOut, eng::Vector3 point, int iteration) const {
    float sqDistance;
    return FindNearest(tOut, sqDistance, point, iteration);
}

eng::Vector3 CubicSplineInterval3d::FindNearest(float& tOut, float& sqDistance, eng::Vector3 point,
                                                int iteration) const {
    // Both outputs are set before the early return, so callers never read them unset.
    tOut = 0.0f;
    sqDistance = std::numeric_limits<float>::infinity();
    eng::Vector3 nearest;
    if (iteration < 1) return nearest;
    const float dt = (t1 - t0) / static_cast<float>(iteration);
    eng::Vector3 begin = Evaluate(t0);
    for (int j = 0; j < iteration; ++j) {
        float chordT = t0 + dt * static_cast<float>(j);
        eng::Vector3 end = Evaluate(t0 + dt * static_cast<float>(j + 1));
        eng::Vector3 chord = end - begin;
        float sq;
        float s = SplineUtility::FindNearestToLineSegment(sq, begin, chord, point);
        // The strict comparison keeps the earlier chord on a tie.
        if (sq < sqDistance) {
            sqDistance = sq;
            nearest = begin + chord * s;
            // Time is interpolated along the chord: with t0 2, dt 0.5, j 1 and s 0.5 it is 2.75.
            // The curve at that time may lie slightly off the returned point.
            tOut = chordT + dt * s;
        }
        // Reusing the end point saves evaluating each inner sample twice.
        begin = end;
    }
    return nearest;
}

std::string CubicSplineInterval3d::ToString() const {
    return eng::NumberText::Fixed(t0, 1) + "-" + eng::NumberText::Fixed(t1, 1) + " " + VectorText::Fixed(a3, 4) +
           "t^3 + " + VectorText::Fixed(a2, 4) + "t^2 + " + VectorText::Fixed(a1, 4) + "t + " +
           VectorText::Fixed(a0, 4);
}
