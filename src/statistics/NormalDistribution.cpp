/*
 * Gives the normal density and draws from it, both built on static functions that
 * LogNormalDistribution also calls. The members only supply mu and sigma to them.
 */
#include "statistics/NormalDistribution.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "engine/core/Log.h"
#include "statistics/DistributionTestReport.h"
#include "engine/core/NumberText.h"
#include "statistics/Rand64.h"

namespace Zelto::Statistics {

NormalDistribution::NormalDistribution(double average, double variance)
    : mu(average), sigma(std::sqrt(variance)) {}

// The constant is sqrt(2 pi), so the peak for sigma 1 is about 0.399. sigma must be above 0, as it
// divides twice.
double NormalDistribution::Evaluate(double x, double mu, double sigma) {
    double z = (x - mu) / sigma;
    return std::exp(-0.5 * z * z) / (sigma * 2.5066282746310002);
}

double NormalDistribution::SampleStandard(Rand64& random) {
    double u1 = random.NextDouble();
    double u2 = random.NextDouble();
    // NextDouble can return 0, whose logarithm is minus infinity. The smallest positive double
    // stands in for it and limits a draw to about 38.6 in size.
    if (u1 == 0.0) u1 = std::numeric_limits<double>::denorm_min();
    return std::sqrt(-2.0 * std::log(u1)) * std::sin(2.0 * std::numbers::pi * u2);
}

double NormalDistribution::Sample(Rand64& random) const { return mu + sigma * SampleStandard(random); }

void NormalDistribution::Test() {
    NormalDistribution d(0.0, 1.0);
    eng::Log::Info(DistributionTestReport(
        "NormalDistribution",
        "mu=" + eng::NumberText::Shortest(d.mu) + " sigma=" + eng::NumberText::Shortest(d.sigma), d,
        d, {-5.0, 0.1, -10.0, 10.0, 131072}));
}

}  // namespace Zelto::Statistics
