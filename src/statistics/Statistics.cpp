/*
 * Estimates the mean and spread of a distribution in two ways, by integrating its density over a
 * grid or by averaging drawn samples, so the two can be compared. The grid methods share the
 * trapezoid helper and differ only in the integrand they hand it. The sampling methods need one
 * pass and store nothing but two running sums. The dump evaluates two functions at the same x
 * values, one line per x.
 */
#include "statistics/Statistics.h"

#include <fstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "statistics/IDistribution.h"
#include "statistics/IFunction.h"
#include "engine/core/NumberText.h"
#include "statistics/Rand64.h"

namespace Zelto::Statistics {

namespace {
// Trapezoid rule of g(x) over the even grid of sampleCount points.
template <class G>
double Trapezoid(G g, double xMin, double xMax, int sampleCount) {
    // A single point spans no interval, and the step below would divide by zero.
    if (sampleCount < 2) return 0.0;
    const double h = (xMax - xMin) / (sampleCount - 1);
    double sum = 0.0;
    double prev = g(xMin);
    for (int i = 1; i < sampleCount; ++i) {
        // x comes from the index rather than from adding h repeatedly, so rounding errors do not
        // pile up along the grid.
        double cur = g(xMin + h * i);
        // For g(x) = x from 0 to 1 with 3 points, h is 0.5 and the panels add 0.125 and 0.375,
        // giving 0.5.
        sum += (prev + cur) * 0.5 * h;
        prev = cur;
    }
    return sum;
}
}  // namespace

double Statistics::Integrate(const IFunction& func, double xMin, double xMax, int sampleCount) {
    return Trapezoid([&](double x) { return func.Evaluate(x); }, xMin, xMax, sampleCount);
}

void Statistics::CalcProbabilityDensityAmounts(double& area, double& xAverage, double& xVariance,
                                               const IFunction& func, double xMin, double xMax,
                                               int sampleCount) {
    area = Integrate(func, xMin, xMax, sampleCount);
    // Dividing by the area cancels any constant factor in func, so the density need not be
    // normalised; its area must not be zero.
    xAverage = Trapezoid([&](double x) { return x * func.Evaluate(x); }, xMin, xMax, sampleCount) / area;
    const double mean = xAverage;
    xVariance = Trapezoid([&](double x) { return (x - mean) * (x - mean) * func.Evaluate(x); }, xMin, xMax,
                          sampleCount) /
                area;
}

void Statistics::SampleProbabilityDensityAmounts(double& xAverage, double& xVariance,
                                                 const IDistribution& dist, Rand64& random, int sampleCount) {
    double sum = 0.0, sumSq = 0.0;
    for (int i = 0; i < sampleCount; ++i) {
        double s = dist.Sample(random);
        sum += s;
        sumSq += s * s;
    }
    xAverage = sum / sampleCount;
    // This divides by n, not n - 1: draws 1 and 3 give mean 2 and variance 10 / 2 - 4 = 1.
    xVariance = sumSq / sampleCount - xAverage * xAverage;
}

void Statistics::SampleProbabilityDensityAmounts(float& xAverage, float& xVariance,
                                                 std::span<const float> samples, int offset, int count) {
    // The signs are tested first because a negative int would turn into a huge size_t; adding as
    // size_t keeps the sum from overflowing int.
    if (offset < 0 || count < 0 || static_cast<size_t>(offset) + static_cast<size_t>(count) > samples.size())
        throw std::out_of_range("Statistics.SampleProbabilityDensityAmounts: " + std::to_string(count) +
                                " samples from " + std::to_string(offset) + " do not fit in " +
                                std::to_string(samples.size()));
    // Sums are kept in double because the variance is a difference of two possibly close numbers,
    // where float would lose digits.
    double sum = 0.0, sumSq = 0.0;
    for (int i = 0; i < count; ++i) {
        double s = samples[static_cast<size_t>(offset + i)];
        sum += s;
        sumSq += s * s;
    }
    double mean = sum / count;
    xAverage = static_cast<float>(mean);
    xVariance = static_cast<float>(sumSq / count - mean * mean);
}

bool Statistics::DumpFunctions(const IFunction& func1, const IFunction& func2, double xMin, double xMax,
                               int n, const std::string& filaname) {
    // Binary mode keeps each "\n" as one byte on every platform; an existing file is replaced.
    std::ofstream out(filaname, std::ios::binary | std::ios::trunc);
    if (!out) {
        eng::Log::Error("Statistics.DumpFunctions: cannot write " + filaname);
        return false;
    }
    for (int i = 0; i < n; ++i) {
        // A single line sits at xMin rather than at 0/0.
        double x = n > 1 ? xMin + (xMax - xMin) * i / (n - 1) : xMin;
        out << eng::NumberText::Shortest(x) << ", " << eng::NumberText::Shortest(func1.Evaluate(x)) << ", "
            << eng::NumberText::Shortest(func2.Evaluate(x)) << "\n";
    }
    // Closing flushes the buffer, so a late write failure shows in the stream state tested next.
    out.close();
    if (!out) {
        eng::Log::Error("Statistics.DumpFunctions: writing " + filaname + " failed");
        return false;
    }
    return true;
}

}  // namespace Zelto::Statistics
