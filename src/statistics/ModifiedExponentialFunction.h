// The stretched-exponential curve c * exp(-a * x^b), and a fitting loop that finds a and b (c = 1)
// so that the curve, taken as a density on [0, xMax], has a given mean and variance.
#pragma once
#include <memory>

#include "statistics/IFunction.h"

namespace Zelto::Statistics {

class ModifiedExponentialFunction final : public IFunction {
public:
    double a;
    double b;
    double c;

    // a, b and c must each be above 0 (std::invalid_argument "a, b, c must > 0" otherwise).
    ModifiedExponentialFunction(double a_, double b_, double c_);

    double Evaluate(double x) const override;

    // Runs `iteration` fitting steps from a = 1 / average, b = 1, logging each, and returns the curve
    // of the last step; none when iteration < 1. k is the gain of each correction (1 is a full
    // step). A target the curve cannot reach (a standard deviation below about 0.58 of the mean
    // on a wide range) leaves the fit at its nearest.
    static std::unique_ptr<ModifiedExponentialFunction> Approximate(double average, double variance,
                                                                    int iteration, double k, double xMax,
                                                                    int sampleCount);
};

}  // namespace Zelto::Statistics
