/*
 * Provides the density and random draws of an exponential distribution, both scaled by its mean.
 */
#include "statistics/ExponentialDistribution.h"

#include <cmath>

#include "engine/core/Log.h"
#include "statistics/DistributionTestReport.h"
#include "statistics/Rand64.h"

namespace Zelto::Statistics {

double ExponentialDistribution::Evaluate(double x) const { return (1.0 / average) * std::exp(-x / average); }

double ExponentialDistribution::Sample(Rand64& random) const {
    // Inverts 1 - e^(-x/average): with average 2, a uniform 0.5 gives -2 ln 0.5, about 1.386.
    return -average * std::log(1.0 - random.NextDouble());
}

void ExponentialDistribution::Test() {
    ExponentialDistribution d(2.0);
    eng::Log::Info(
        DistributionTestReport("ExponentialDistribution", "", d, d, {0.0, 0.1, 0.0, 100.0, 131072}));
}

}  // namespace Zelto::Statistics
