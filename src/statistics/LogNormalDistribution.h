// The log-normal distribution, built from the mean and variance of the variable itself; mu and sigma
// are those of the underlying normal distribution of ln x.
#pragma once
#include "statistics/IDistribution.h"
#include "statistics/IFunction.h"

namespace Zelto::Statistics {

class LogNormalDistribution final : public IFunction, public IDistribution {
public:
    double mu = 0.0;
    double sigma = 1.0;

    LogNormalDistribution(double average, double variance);

    // 0 for x <= 0, where the variable never lies (ln x would make it NaN).
    double Evaluate(double x) const override;
    double Sample(Rand64& random) const override;

    // Logs the report of mean 1, variance 1.
    static void Test();
};

}  // namespace Zelto::Statistics
