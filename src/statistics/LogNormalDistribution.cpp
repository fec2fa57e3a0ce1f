/*
 * Converts a mean and variance into the parameters of the logarithm, then relies on
 * NormalDistribution for the rest: the density is taken at ln x, and a standard normal draw is
 * carried back through exp.
 */
#include "statistics/LogNormalDistribution.h"

#include <cmath>

#include "engine/core/Log.h"
#include "statistics/DistributionTestReport.h"
#include "statistics/NormalDistribution.h"
#include "engine/core/NumberText.h"

namespace Zelto::Statistics {

// average must be above 0. Mean 1 and variance 1 give mu = ln(1 / sqrt 2), about -0.347, and sigma
// = sqrt(ln 2), about 0.833.
LogNormalDistribution::LogNormalDistribution(double average, double variance) {
    double m2 = average * average;
    mu = std::log(m2 / std::sqrt(m2 + variance));
    sigma = std::sqrt(std::log(variance / m2 + 1.0));
}

double LogNormalDistribution::Evaluate(double x) const {
    // Written as a negated test so that NaN also gives 0.
    if (!(x > 0.0)) return 0.0;
    // Dividing by x accounts for the change of variable from ln x to x and keeps the area at 1.
    return NormalDistribution::Evaluate(std::log(x), mu, sigma) / x;
}

double LogNormalDistribution::Sample(Rand64& random) const {
    return std::exp(mu + sigma * NormalDistribution::SampleStandard(random));
}

void LogNormalDistribution::Test() {
    LogNormalDistribution d(1.0, 1.0);
    eng::Log::Info(DistributionTestReport(
        "LogNormalDistribution",
        "mu=" + eng::NumberText::Shortest(d.mu) + " sigma=" + eng::NumberText::Shortest(d.sigma),
        d, d, {0.0, 0.05, std::ldexp(1.0, -20), 1000.0, 262144}));
}

}  // namespace Zelto::Statistics
