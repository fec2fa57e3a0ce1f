// A natural cubic spline through 3D points (second derivative zero at both ends), optionally with a
// time per point. Points whose time is not above the time of the entry just before them are dropped;
// a single point gives one constant piece at time 0.
#pragma once
#include <vector>

#include "engine/math/Vector3.h"
#include "toolkit/CubicSplineInterval3d.h"
#include "toolkit/ISpline3d.h"

class NaturalCubicSpline final : public ISpline3d {
public:
    // The pieces in the order they were built; filled once by the constructor.
    std::vector<CubicSplineInterval3d> intervals;

    // Times 0, 1, 2, ... (the point index). An empty list is an out-of-range error.
    explicit NaturalCubicSpline(const std::vector<eng::Vector3>& points);
    // One time per point; only as many points as there are times are used. No times, or more times
    // than points, is an out-of-range error.
    NaturalCubicSpline(const std::vector<eng::Vector3>& points, const std::vector<float>& times);

    float BeginTime() const override { return intervals.empty() ? 0.0f : intervals.front().t0; }
    float EndTime() const override { return intervals.empty() ? 0.0f : intervals.back().t1; }
    int IntervalCount() const override { return static_cast<int>(intervals.size()); }
    void Evaluate(std::vector<eng::Vector3>& outputPoints, float stepT) const override;
    eng::Vector3 Evaluate(float t) const override;
    eng::Vector3 EvaluateDerivative(float t) const override;
    void Dump() const override;

    // Sums of the pieces' fields (see CubicSplineInterval3d).
    eng::Vector3 CalcForwardField(eng::Vector3 point, float sigma, float curvatureBlend, int iteration) const;
    eng::Vector3 CalcDerivativeField(eng::Vector3 point, float sigma, int iteration) const;
    // The nearest of the pieces' nearest points (ties keep the earlier piece), with its time in tOut;
    // the zero vector and tOut = 0 when nothing is found.
    eng::Vector3 FindNearest(float& tOut, eng::Vector3 point, int iteration) const;

private:
    void Build(const std::vector<eng::Vector3>& points, const std::vector<float>& times);
    static CubicSplineInterval3d CreateInterval(eng::Vector3 p0, eng::Vector3 p1, eng::Vector3 c0,
                                                eng::Vector3 c1, float t0, float t1);
};
