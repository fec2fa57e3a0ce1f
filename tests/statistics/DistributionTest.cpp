/*
 * Checks four probability distributions against closed-form values, numeric integration and random
 * sampling. The exact checks pin down what the constructor arguments mean and how they become the
 * stored parameters. The sampling checks feed a fixed-seed generator through a shared moment
 * helper, so a given build repeats the same draws and the tolerances only have to cover the error
 * of that one sequence. The last test runs the built-in self-tests and reads their reports back
 * through the log signal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "statistics/ExponentialDistribution.h"
#include "statistics/GammaDistribution.h"
#include "statistics/LogNormalDistribution.h"
#include "statistics/NormalDistribution.h"
#include "statistics/Rand64.h"
#include "statistics/Statistics.h"

using namespace Zelto::Statistics;

namespace {

// The standard error of a mean over this many draws is sigma / 362, about 0.0028 for sigma 1, so
// the 0.01 tolerance below is roughly 3.6 standard errors. Lowering the count means widening the
// tolerances.
constexpr int kDraws = 131072;

TEST(NormalDistribution, DensityAndSampledMoments) {
    NormalDistribution n(0.0, 1.0);
    EXPECT_NEAR(n.Evaluate(0.0), 0.3989422804, 1e-10);
    // The static overload takes sigma, not the variance: (5 - 3) / 2 = 1 gives the exp(-0.5)
    // factor and the 2 in the divisor.
    EXPECT_NEAR(NormalDistribution::Evaluate(5.0, 3.0, 2.0), std::exp(-0.5) / (2.0 * std::sqrt(2 * M_PI)),
                1e-12);
    Rand64 r(2024);
    double mean, variance;
    Statistics::SampleProbabilityDensityAmounts(mean, variance, n, r, kDraws);
    EXPECT_NEAR(mean, 0.0, 0.01);
    EXPECT_NEAR(variance, 1.0, 0.02);
    // Sampling shifts and scales the standard draw: the same generator state gives mu + sigma * z.
    Rand64 a(5), b(5);
    // The constructor takes the variance, so 4.0 means sigma 2, which is the factor expected on
    // the next line.
    NormalDistribution shifted(10.0, 4.0);
    EXPECT_DOUBLE_EQ(shifted.Sample(a), 10.0 + 2.0 * NormalDistribution::SampleStandard(b));
}

TEST(LogNormalDistribution, ParametersOfTheUnderlyingNormal) {
    // The arguments are the mean and variance of the log-normal variable itself. Here sigma^2 =
    // ln(1 + 1 / 1^2) = 0.6931, so sigma = 0.8326, and mu = ln(1) - 0.6931 / 2 = -0.3466.
    LogNormalDistribution d(1.0, 1.0);
    EXPECT_NEAR(d.mu, std::log(1.0 / std::sqrt(2.0)), 1e-12);
    EXPECT_NEAR(d.mu, -0.3466, 1e-4);
    EXPECT_NEAR(d.sigma, 0.8326, 1e-4);
    EXPECT_EQ(d.Evaluate(0.0), 0.0);
    EXPECT_EQ(d.Evaluate(-1.0), 0.0);
    // At x = 1 the logarithm is 0 and the 1 / x factor is 1, so the density equals that of the
    // underlying normal at 0.
    EXPECT_NEAR(d.Evaluate(1.0), NormalDistribution::Evaluate(0.0, d.mu, d.sigma), 1e-15);
    double area, mean, variance;
    Statistics::CalcProbabilityDensityAmounts(area, mean, variance, d, 0.0, 1000.0, 262144);
    EXPECT_NEAR(area, 1.0, 1e-3);
    EXPECT_NEAR(mean, 1.0, 1e-3);
    EXPECT_NEAR(variance, 1.0, 1e-2);
    Rand64 r(77);
    Statistics::SampleProbabilityDensityAmounts(mean, variance, d, r, kDraws);
    EXPECT_NEAR(mean, 1.0, 0.02);
    // The long right tail makes the sampled variance much noisier than the mean, hence the wider
    // tolerance.
    EXPECT_NEAR(variance, 1.0, 0.15);
}

TEST(ExponentialDistribution, DensityAndSampledMean) {
    // The argument is the mean, not the rate: the density is exp(-x / 2) / 2 and the variance is
    // 2^2 = 4.
    ExponentialDistribution d(2.0);
    EXPECT_DOUBLE_EQ(d.Evaluate(0.0), 0.5);
    EXPECT_DOUBLE_EQ(d.Evaluate(2.0), 0.5 * std::exp(-1.0));
    Rand64 r(3);
    double mean, variance;
    Statistics::SampleProbabilityDensityAmounts(mean, variance, d, r, kDraws);
    EXPECT_NEAR(mean, 2.0, 0.03);
    EXPECT_NEAR(variance, 4.0, 0.15);
}

TEST(GammaDistribution, NormalisedOnItsRangeAndSampled) {
    GammaDistribution d(3.0, 1.5, 0.0, 30.0, 20001);
    // Shape and scale follow from mean 3 and variance 1.5: k = 3^2 / 1.5 = 6 and theta = 1.5 / 3 =
    // 0.5.
    EXPECT_DOUBLE_EQ(d.k, 6.0);
    EXPECT_DOUBLE_EQ(d.theta, 0.5);
    double area, mean, variance;
    // Uses the same bounds and point count as the constructor, which is why the area can be held
    // to 1e-9 while the moments get looser limits.
    Statistics::CalcProbabilityDensityAmounts(area, mean, variance, d, 0.0, 30.0, 20001);
    EXPECT_NEAR(area, 1.0, 1e-9);
    EXPECT_NEAR(mean, 3.0, 1e-4);
    EXPECT_NEAR(variance, 1.5, 1e-3);
    // One shape above 1 and one below it, where the gamma density is unbounded at 0.
    for (double shape : {6.0, 0.5}) {
        GammaDistribution g(shape, shape, 0.0, 1e6, 2);  // theta 1: plain gamma of that shape
        Rand64 r(11);
        Statistics::SampleProbabilityDensityAmounts(mean, variance, g, r, kDraws);
        EXPECT_NEAR(mean, shape, 0.02 * shape + 0.01) << shape;
        EXPECT_NEAR(variance, shape, 0.05 * shape + 0.01) << shape;
    }
    // Draws are kept inside the range the density is normalised on.
    GammaDistribution narrow(3.0, 1.5, 2.0, 4.0, 101);
    Rand64 r(4);
    for (int i = 0; i < 1000; ++i) {
        double s = narrow.Sample(r);
        ASSERT_GE(s, 2.0);
        ASSERT_LE(s, 4.0);
    }
}

TEST(DistributionSelfTests, EachLogsOneReportWithItsSections) {
    const struct {
        std::string header;
        std::string parameters;
        std::function<void()> run;
    } cases[] = {
        {"[NormalDistribution Test]\n", "mu=0 sigma=1\n", [] { NormalDistribution::Test(); }},
        {"[LogNormalDistribution Test]\n", "mu=-0.34657", [] { LogNormalDistribution::Test(); }},
        {"[ExponentialDistribution Test]\n", "", [] { ExponentialDistribution::Test(); }},
        {"[GammaDistribution Test]\n", "1, ", [] { GammaDistribution::Test(2.0, 1.0, 0.0, 20.0, 1001); }},
    };
    for (auto& c : cases) {
        std::vector<std::string> reports;
        // The callback writes into reports, which is declared first and therefore destroyed after
        // conn.
        auto conn = eng::Log::messageReceived().Connect(
            [&](const eng::LogMessage& m) { reports.push_back(m.condition); });
        c.run();
        ASSERT_EQ(reports.size(), 1u) << c.header;
        const std::string& text = reports[0];
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(text.rfind(c.header + c.parameters, 0), 0u) << text.substr(0, 80);
        size_t integration = text.find("[Integration]\narea: ");
        size_t sampling = text.find("[Sampling]\nxAverage: ");
        ASSERT_NE(integration, std::string::npos);
        ASSERT_NE(sampling, std::string::npos);
        EXPECT_LT(integration, sampling);
        EXPECT_NE(text.find("\nxAverage: ", integration), std::string::npos);
        EXPECT_NE(text.find("\nxVariance: ", sampling), std::string::npos);
        // The leading newline ties the match to the start of a row; together these three checks
        // say the numbered rows run to 100 and stop there.
        EXPECT_NE(text.find("\n1, "), std::string::npos);
        EXPECT_NE(text.find("\n100, "), std::string::npos);
        EXPECT_EQ(text.find("\n101, "), std::string::npos);
        EXPECT_EQ(text.find("NaN"), std::string::npos) << c.header;
    }
}

}  // namespace
