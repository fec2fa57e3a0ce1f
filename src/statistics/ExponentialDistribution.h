// The exponential distribution with a given mean: density and inverse-transform sampling.
#pragma once
#include "statistics/IDistribution.h"
#include "statistics/IFunction.h"

namespace Zelto::Statistics {

class ExponentialDistribution final : public IFunction, public IDistribution {
public:
    double average = 1.0;

    explicit ExponentialDistribution(double average_) : average(average_) {}

    double Evaluate(double x) const override;
    double Sample(Rand64& random) const override;

    // Logs the report of mean 2.
    static void Test();
};

}  // namespace Zelto::Statistics
