// One piece of a spline over time: its time span and its value and first derivative at a time.
// T is the value type (float or eng::Vector3). SplineUtility works on any piece type with these
// operations; the interface lets code hold pieces of different kinds behind one pointer.
#pragma once

template <class T>
class ISplineInterval {
public:
    virtual ~ISplineInterval() = default;
    virtual float BeginT() const = 0;
    virtual float EndT() const = 0;
    virtual T Evaluate(float t) const = 0;
    virtual T EvaluateDerivative(float t) const = 0;
};
