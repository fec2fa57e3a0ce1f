/*
 * Puts a distribution's density and its sampler side by side in one text, so that a disagreement
 * between them shows as different means or variances. The density is read through func and the
 * draws through dist; the normal and log-normal tests pass one object as both.
 */
#include "statistics/DistributionTestReport.h"

#include "statistics/IDistribution.h"
#include "statistics/IFunction.h"
#include "engine/core/NumberText.h"
#include "statistics/Rand64.h"
#include "statistics/Statistics.h"

namespace Zelto::Statistics {

std::string DistributionTestReport(const std::string& className, const std::string& parameterLine,
                                   const IFunction& func, const IDistribution& dist,
                                   const DistributionTestRange& range) {
    constexpr int kDraws = 131072;
    std::string text = "[" + className + " Test]\n";
    if (!parameterLine.empty()) text += parameterLine + "\n";
    for (int i = 1; i <= 100; ++i) {
        // Counting starts at 1, so tableX0 itself is not listed: from -5 in steps of 0.1 the table
        // runs from -4.9 to 5.
        double x = range.tableX0 + range.tableDx * i;
        text += std::to_string(i) + ", " + eng::NumberText::Shortest(x) + ", " +
                eng::NumberText::Shortest(func.Evaluate(x)) + "\n";
    }
    double area, average, variance;
    Statistics::CalcProbabilityDensityAmounts(area, average, variance, func, range.integrateMin,
                                              range.integrateMax, range.integratePoints);
    text += "[Integration]\n";
    text += "area: " + eng::NumberText::Shortest(area) + "\n";
    text += "xAverage: " + eng::NumberText::Shortest(average) + "\n";
    text += "xVariance: " + eng::NumberText::Shortest(variance) + "\n";
    // Seeded from the clock, so the sampled figures differ from run to run.
    Rand64 random;
    // Overwrites the integrated average and variance, which must already be in the text by now.
    Statistics::SampleProbabilityDensityAmounts(average, variance, dist, random, kDraws);
    text += "[Sampling]\n";
    text += "xAverage: " + eng::NumberText::Shortest(average) + "\n";
    text += "xVariance: " + eng::NumberText::Shortest(variance) + "\n";
    return text;
}

}  // namespace Zelto::Statistics
