// A real function of one variable (a density, a fitted curve) that the statistics routines sample.
#pragma once

namespace Zelto::Statistics {

class IFunction {
public:
    virtual ~IFunction() = default;
    virtual double Evaluate(double x) const = 0;
};

}  // namespace Zelto::Statistics
