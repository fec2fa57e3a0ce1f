#include "statistics/ModifiedExponentialFunction.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "statistics/Statistics.h"

namespace Zelto::Statistics {

ModifiedExponentialFunction::ModifiedExponentialFunction(double a_, double b_, double c_)
    : a(a_), b(b_), c(c_) {
    if (!(a > 0.0 && b > 0.0 && c > 0.0)) throw std::invalid_argument("a, b, c must > 0");
}

double ModifiedExponentialFunction::Evaluate(double x) const { return c * std::exp(-a * std::pow(x, b)); }

// The update works on the curve's length scale s = a^(-1/b) and its shape b rather than on a and b
// directly, and corrects both by ratios so they stay positive. On [0, infinity) the curve's mean is
// s * g(b) with g(b) = Gamma(2/b) / Gamma(1/b), and its spread relative to the mean, cv = sd / mean,
// depends on b alone, falling as b grows (b = 1 is the exponential, cv = 1) about as b^-0.5. So:
//   b <- b * clamp((cv1 / cv)^(2k), 1/2, 2)                   the shape step, at most a doubling;
//   s <- s * (average / avg1)^k * g(b_old) / g(b_new)          the scale step, which also keeps the
//                                                              mean where it was across the shape step;
//   a <- s^(-b).
// With k = 1 the scale step is exact on an unbounded range and the shape step shrinks its error
// several times per iteration over b in [0.5, 4]; the cut range [0, xMax] is what the measured
// avg1 and sd1 correct for.
namespace {
double MeanFactor(double b) { return std::tgamma(2.0 / b) / std::tgamma(1.0 / b); }
}  // namespace

std::unique_ptr<ModifiedExponentialFunction> ModifiedExponentialFunction::Approximate(
    double average, double variance, int iteration, double k, double xMax, int sampleCount) {
    std::unique_ptr<ModifiedExponentialFunction> curve;
    const double sd = std::sqrt(variance);
    double a = 1.0 / average;
    double b = 1.0;
    for (int i = 0; i < iteration; ++i) {
        curve = std::make_unique<ModifiedExponentialFunction>(a, b, 1.0);
        double area, avg1, var1;
        Statistics::CalcProbabilityDensityAmounts(area, avg1, var1, *curve, 0.0, xMax, sampleCount);
        double sd1 = std::sqrt(var1);
        double e = std::sqrt((average - avg1) * (average - avg1) + (sd - sd1) * (sd - sd1));
        eng::Log::Info(std::to_string(i) + "\tsd1=" + eng::NumberText::Shortest(sd1) +
                       " avg1=" + eng::NumberText::Shortest(avg1) + " sd=" + eng::NumberText::Shortest(sd) +
                       " avg=" + eng::NumberText::Shortest(average) + "\ta=" + eng::NumberText::Shortest(a) +
                       " b=" + eng::NumberText::Shortest(b) + " E=" + eng::NumberText::Shortest(e));
        double shapeStep = std::pow((sd1 / avg1) / (sd / average), 2.0 * k);
        double nextB = b * std::clamp(shapeStep, 0.5, 2.0);
        double scale =
            std::pow(a, -1.0 / b) * std::pow(average / avg1, k) * MeanFactor(b) / MeanFactor(nextB);
        double nextA = std::pow(scale, -nextB);
        if (!(std::isfinite(nextA) && nextA > 0.0 && std::isfinite(nextB) && nextB > 0.0)) {
            // The measured curve is degenerate (no area on the range, or a grid too coarse): a further
            // step would build an invalid curve, so the last valid one is the answer.
            eng::Log::Warning("ModifiedExponentialFunction.Approximate: stopped at iteration " +
                              std::to_string(i) + ", the next curve would be invalid (a=" +
                              eng::NumberText::Shortest(nextA) + " b=" + eng::NumberText::Shortest(nextB) + ")");
            break;
        }
        a = nextA;
        b = nextB;
    }
    return curve;
}

}  // namespace Zelto::Statistics
