/*
 * Derives a gamma distribution's shape and scale from a mean and variance, then evaluates its
 * density and draws from it within a range. The constructor integrates the unnormalised kernel
 * once, and Evaluate multiplies the same expression by the resulting factor, so the two formulas
 * must stay alike.
 */
#include "statistics/GammaDistribution.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "statistics/DistributionTestReport.h"
#include "statistics/NormalDistribution.h"
#include "statistics/Rand64.h"
#include "statistics/Statistics.h"

namespace Zelto::Statistics {

namespace {
class GammaKernel final : public IFunction {
public:
    GammaKernel(double k, double theta) : _k(k), _theta(theta) {}
    double Evaluate(double x) const override { return std::pow(x, _k - 1.0) * std::exp(-x / _theta); }

private:
    double _k, _theta;
};

// Marsaglia and Tsang's method for shape >= 1, with the usual u^(1/k) boost below 1; scale 1.
double SampleUnitGamma(double k, Rand64& random) {
    // Recurses once at most, since k + 1 is at least 1 for a positive k.
    if (k < 1.0) return SampleUnitGamma(k + 1.0, random) * std::pow(1.0 - random.NextDouble(), 1.0 / k);
    const double d = k - 1.0 / 3.0;
    const double c = 1.0 / std::sqrt(9.0 * d);
    for (;;) {
        double z = NormalDistribution::SampleStandard(random);
        double v = 1.0 + c * z;
        // Rejected before cubing, because log(v) below needs a positive v.
        if (v <= 0.0) continue;
        v = v * v * v;
        double u = 1.0 - random.NextDouble();
        if (std::log(u) < 0.5 * z * z + d - d * v + d * std::log(v)) return d * v;
    }
}
}  // namespace

// Mean 4 and variance 8 give k = 16 / 8 = 2 and theta = 8 / 4 = 2; k * theta returns the mean 4
// and k * theta^2 the variance 8.
GammaDistribution::GammaDistribution(double average, double variance, double xMin, double xMax, int division)
    : k(average * average / variance), theta(variance / average), _xMin(xMin), _xMax(xMax) {
    normalizeFactor = 1.0 / Statistics::Integrate(GammaKernel(k, theta), xMin, xMax, division);
}

double GammaDistribution::Evaluate(double x) const {
    return normalizeFactor * std::pow(x, k - 1.0) * std::exp(-x / theta);
}

double GammaDistribution::Sample(Rand64& random) const {
    // Without a valid shape and scale the rejection loop would never end.
    if (!(k > 0.0 && std::isfinite(k) && theta > 0.0 && std::isfinite(theta))) return 0.0;
    double s = 0.0;
    for (int attempt = 0; attempt < 64; ++attempt) {
        s = SampleUnitGamma(k, random) * theta;
        if (s >= _xMin && s <= _xMax) return s;
    }
    // Reached when all 64 draws missed the range. The bounds are ordered first because std::clamp
    // requires low <= high.
    return std::clamp(s, std::min(_xMin, _xMax), std::max(_xMin, _xMax));
}

void GammaDistribution::Test(double average, double variance, double xMin, double xMax, int division) {
    GammaDistribution d(average, variance, xMin, xMax, division);
    eng::Log::Info(DistributionTestReport("GammaDistribution", "", d, d,
                                          {xMin, (xMax - xMin) / 100.0, xMin, xMax, 131072}));
}

}  // namespace Zelto::Statistics
