// The normal (Gaussian) distribution: density and sampling by the Box-Muller transform.
#pragma once
#include "statistics/IDistribution.h"
#include "statistics/IFunction.h"

namespace Zelto::Statistics {

class NormalDistribution final : public IFunction, public IDistribution {
public:
    double mu = 0.0;
    double sigma = 1.0;

    NormalDistribution(double average, double variance);

    double Evaluate(double x) const override { return Evaluate(x, mu, sigma); }
    double Sample(Rand64& random) const override;

    static double Evaluate(double x, double mu, double sigma);
    // One standard normal draw; consumes two uniform numbers (the sine half of Box-Muller).
    static double SampleStandard(Rand64& random);
    // Logs the report of N(0, 1).
    static void Test();
};

}  // namespace Zelto::Statistics
