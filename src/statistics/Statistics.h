// Numeric helpers for tuning distributions: trapezoid integration, the area, mean and variance of a
// density on a grid, sample mean and variance, and a text dump of two functions side by side.
#pragma once
#include <span>
#include <string>

namespace Zelto::Statistics {

class IFunction;
class IDistribution;
class Rand64;

class Statistics {
public:
    // Trapezoid rule on sampleCount even points from xMin to xMax; 0 below two points.
    static double Integrate(const IFunction& func, double xMin, double xMax, int sampleCount);

    // On the same grid: area = integral of f, xAverage = integral of x f / area, xVariance = integral
    // of (x - xAverage)^2 f / area.
    static void CalcProbabilityDensityAmounts(double& area, double& xAverage, double& xVariance,
                                              const IFunction& func, double xMin, double xMax,
                                              int sampleCount);

    // Mean and variance (sum of squares / n - mean^2) of sampleCount draws from dist.
    static void SampleProbabilityDensityAmounts(double& xAverage, double& xVariance,
                                                const IDistribution& dist, Rand64& random, int sampleCount);
    // The same over samples[offset .. offset + count); a range outside the samples is an
    // out-of-range error.
    static void SampleProbabilityDensityAmounts(float& xAverage, float& xVariance,
                                                std::span<const float> samples, int offset, int count);

    // Writes n lines "x, f1(x), f2(x)" for x from xMin to xMax in even steps to the text file
    // `filaname`. Returns false (and logs the path) when the file cannot be written.
    static bool DumpFunctions(const IFunction& func1, const IFunction& func2, double xMin, double xMax, int n,
                              const std::string& filaname);
};

}  // namespace Zelto::Statistics
