// The gamma distribution with shape k and scale theta taken from a mean and variance, its density
// normalised to unit area on [xMin, xMax] by trapezoid integration over `division` points.
#pragma once
#include "statistics/IDistribution.h"
#include "statistics/IFunction.h"

namespace Zelto::Statistics {

class GammaDistribution final : public IFunction, public IDistribution {
public:
    double k = 1.0;
    double theta = 1.0;
    double normalizeFactor = 1.0;

    GammaDistribution(double average, double variance, double xMin, double xMax, int division);

    double Evaluate(double x) const override;
    // A draw from the gamma distribution restricted to [xMin, xMax] (Marsaglia-Tsang, redrawn while
    // outside the range, clamped after 64 tries).
    double Sample(Rand64& random) const override;

    static void Test(double average, double variance, double xMin, double xMax, int division);

private:
    double _xMin;
    double _xMax;
};

}  // namespace Zelto::Statistics
