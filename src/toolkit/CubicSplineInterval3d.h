// A cubic polynomial piece of a 3D spline: a3 x^3 + a2 x^2 + a1 x + a0 with x = t - t0 (not
// normalised to the piece's length), valid from t0 to t1. Besides evaluation it answers nearest-point
// queries (by walking chords) and Gaussian-weighted field queries along the piece.
#pragma once
#include <string>

#include "engine/math/Vector3.h"
#include "toolkit/ISplineInterval.h"

class CubicSplineInterval3d final : public ISplineInterval<eng::Vector3> {
public:
    eng::Vector3 a3;
    eng::Vector3 a2;
    eng::Vector3 a1;
    eng::Vector3 a0;
    float t0 = 0.0f;
    float t1 = 0.0f;

    CubicSplineInterval3d() = default;
    CubicSplineInterval3d(eng::Vector3 a3_, eng::Vector3 a2_, eng::Vector3 a1_, eng::Vector3 a0_, float t0_,
                          float t1_)
        : a3(a3_), a2(a2_), a1(a1_), a0(a0_), t0(t0_), t1(t1_) {}
    // A constant piece at p for the single time t.
    CubicSplineInterval3d(eng::Vector3 p, float t) : a0(p), t0(t), t1(t) {}

    float BeginT() const override { return t0; }
    float EndT() const override { return t1; }
    eng::Vector3 Evaluate(float t) const override {
        float x = t - t0;
        return ((a3 * x + a2) * x + a1) * x + a0;
    }
    eng::Vector3 EvaluateDerivative(float t) const override {
        float x = t - t0;
        return (a3 * (3.0f * x) + a2 * 2.0f) * x + a1;
    }
    eng::Vector3 EvaluateSecondDerivative(float t) const {
        float x = t - t0;
        return a3 * (6.0f * x) + a2 * 2.0f;
    }

    // Sum over iteration + 1 midpoint samples of w * (derivative + curvatureBlend * second
    // derivative), with w = dt * exp(-|value - point|^2 / (2 sigma^2)). Zero for a negative iteration.
    eng::Vector3 CalcForwardField(eng::Vector3 point, float sigma, float curvatureBlend, int iteration) const;
    // The same samples and weights, summing w * derivative.
    eng::Vector3 CalcDerivativeField(eng::Vector3 point, float sigma, int iteration) const;

    // Nearest point to `point` on the chords through iteration + 1 even samples of the piece, and its
    // time in tOut. Below one iteration: the zero vector and tOut = 0.
    eng::Vector3 FindNearest(float& tOut, eng::Vector3 point, int iteration) const;
    // As above, also giving the squared distance (infinite when there is nothing to compare).
    eng::Vector3 FindNearest(float& tOut, float& sqDistance, eng::Vector3 point, int iteration) const;

    // "t0-t1 a3t^3 + a2t^2 + a1t + a0": times with one decimal, each vector as (x, y, z) with four.
    std::string ToString() const;

private:
    template <class F>
    eng::Vector3 WeightedSum(eng::Vector3 point, float sigma, int iteration, F term) const;
};
