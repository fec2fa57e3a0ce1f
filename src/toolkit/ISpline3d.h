// A 3D curve over time made of pieces: its time span, its value and derivative at a time, even
// sampling, and a log dump of its pieces.
#pragma once
#include <vector>

#include "engine/math/Vector3.h"

class ISpline3d {
public:
    virtual ~ISpline3d() = default;
    virtual float BeginTime() const = 0;
    virtual float EndTime() const = 0;
    virtual int IntervalCount() const = 0;
    // Samples at t = 0, stepT, 2 stepT, ... up to EndTime(); a step of 0 or less is an error.
    virtual void Evaluate(std::vector<eng::Vector3>& outputPoints, float stepT) const = 0;
    virtual eng::Vector3 Evaluate(float t) const = 0;
    virtual eng::Vector3 EvaluateDerivative(float t) const = 0;
    virtual void Dump() const = 0;
};
