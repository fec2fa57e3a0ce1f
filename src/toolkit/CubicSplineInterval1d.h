// A cubic polynomial piece of a scalar spline: a3 x^3 + a2 x^2 + a1 x + a0 with x = t - t0 (not
// normalised to the piece's length), valid from t0 to t1.
#pragma once
#include <string>

#include "toolkit/ISplineInterval.h"

class CubicSplineInterval1d final : public ISplineInterval<float> {
public:
    float a3 = 0.0f;
    float a2 = 0.0f;
    float a1 = 0.0f;
    float a0 = 0.0f;
    float t0 = 0.0f;
    float t1 = 0.0f;

    CubicSplineInterval1d() = default;
    CubicSplineInterval1d(float a3_, float a2_, float a1_, float a0_, float t0_, float t1_)
        : a3(a3_), a2(a2_), a1(a1_), a0(a0_), t0(t0_), t1(t1_) {}
    // A constant piece of value p at the single time t.
    CubicSplineInterval1d(float p, float t) : a0(p), t0(t), t1(t) {}

    float BeginT() const override { return t0; }
    float EndT() const override { return t1; }
    float Evaluate(float t) const override {
        float x = t - t0;
        return ((a3 * x + a2) * x + a1) * x + a0;
    }
    float EvaluateDerivative(float t) const override {
        float x = t - t0;
        return (3.0f * a3 * x + 2.0f * a2) * x + a1;
    }

    // "t0-t1 a3t^3 + a2t^2 + a1t + a0": times with one decimal, coefficients with three.
    std::string ToString() const;
};
