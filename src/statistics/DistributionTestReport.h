// Builds the self-test report of a distribution: a header, optional parameter line, a table of
// 100 density values, the integrated area, mean and variance, and the mean and variance of draws.
#pragma once
#include <string>

namespace Zelto::Statistics {

class IFunction;
class IDistribution;

struct DistributionTestRange {
    double tableX0;  // x of table line 0 (line i is at tableX0 + tableDx * i, i = 1 .. 100)
    double tableDx;
    double integrateMin;
    double integrateMax;
    int integratePoints;
};

// Returns the report; the caller logs it.
std::string DistributionTestReport(const std::string& className, const std::string& parameterLine,
                                   const IFunction& func, const IDistribution& dist,
                                   const DistributionTestRange& range);

}  // namespace Zelto::Statistics
