/*
 * Tests the curve c * exp(-a * x^b) and the iterative fit that picks a and b to reach a wanted
 * mean and variance. The fitted curve is measured again by numeric integration, independently of
 * the progress lines that the fit logs. The remaining cases cover rejected parameters, a fit with
 * no iterations and a grid too small to measure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "statistics/ModifiedExponentialFunction.h"
#include "statistics/Statistics.h"

using Zelto::Statistics::ModifiedExponentialFunction;

namespace {

TEST(ModifiedExponentialFunction, EvaluatesTheStretchedExponential) {
    ModifiedExponentialFunction f(0.5, 2.0, 3.0);
    EXPECT_DOUBLE_EQ(f.Evaluate(0.0), 3.0);
    // 0.5 * 2^2 = 2 in the exponent; the power applies to x alone, not to a * x.
    EXPECT_DOUBLE_EQ(f.Evaluate(2.0), 3.0 * std::exp(-2.0));
}

TEST(ModifiedExponentialFunction, EveryParameterMustBePositive) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN is included because every ordered comparison with it is false: a test for a <= 0 would
    // let it through, while one that demands a > 0 rejects it.
    const struct { double a, b, c; } cases[] = {{1, 0, 1}, {0, 1, 1}, {1, 1, -1}, {-1, 1, 1}, {nan, 1, 1}};
    for (auto c : cases) {
        try {
            ModifiedExponentialFunction f(c.a, c.b, c.c);
            // Reached only when the constructor returns normally. The failure is non-fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << "accepted " << c.a << ", " << c.b << ", " << c.c;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "a, b, c must > 0");
        }
    }
}

struct Moments {
    double mean, sd;
};
// The area is discarded because c stays 1 and the curve is not scaled to unit area; exp(-x^2 / 2),
// for example, has area 1.2533 on x >= 0. The expected b values therefore rely on moments taken
// relative to the area.
Moments Measure(const ModifiedExponentialFunction& f, double xMax, int points) {
    double area, mean, variance;
    Zelto::Statistics::Statistics::CalcProbabilityDensityAmounts(area, mean, variance, f, 0.0, xMax, points);
    return {mean, std::sqrt(variance)};
}

TEST(ModifiedExponentialFunction, ApproximateConvergesOnReachableTargets) {
    const double pi = 3.14159265358979323846;
    const struct {
        const char* name;
        double mean, variance, b;
    } cases[] = {
        // Half-normal of sigma 1: exp(-x^2 / 2), so b = 2.
        {"half-normal", std::sqrt(2.0 / pi), 1.0 - 2.0 / pi, 2.0},
        // Exponential of mean 2: the starting curve itself.
        {"exponential", 2.0, 4.0, 1.0},
        // A wide one: b below 1.
        {"wide", 1.0, 2.25, -1.0},
        // A narrow one, close to the flat-topped limit (sd 0.58 of the mean).
        {"narrow", 1.0, 0.4, -2.0},
    };
    // The ratio of sd to mean decides b: 1 gives b = 1, 0.756 gives b = 2, the wide case has 1.5
    // and the narrow one 0.632.
    for (auto& c : cases) {
        std::vector<std::string> lines;
        auto conn = eng::Log::messageReceived().Connect(
            [&](const eng::LogMessage& m) { lines.push_back(m.condition); });
        auto fit = ModifiedExponentialFunction::Approximate(c.mean, c.variance, 30, 1.0, 40.0, 20001);
        ASSERT_TRUE(fit) << c.name;
        Moments m = Measure(*fit, 40.0, 20001);
        EXPECT_NEAR(m.mean, c.mean, 1e-3) << c.name;
        EXPECT_NEAR(m.sd, std::sqrt(c.variance), 1e-3) << c.name;
        EXPECT_EQ(fit->c, 1.0);
        // A positive b is the expected value itself; -1 and -2 are markers for cases where only a
        // bound on the fitted b is checked.
        if (c.b > 0)
            EXPECT_NEAR(fit->b, c.b, 1e-2) << c.name;
        else if (c.b == -1.0)
            EXPECT_LT(fit->b, 1.0) << c.name;
        else
            EXPECT_GT(fit->b, 3.0) << c.name;
        // One line per iteration, even for the exponential case, whose starting curve already
        // meets the target.
        ASSERT_EQ(lines.size(), 30u) << c.name;
        EXPECT_EQ(lines[0].rfind("0\tsd1=", 0), 0u) << lines[0];
        for (const char* key : {" avg1=", " sd=", " avg=", "\ta=", " b=", " E="})
            EXPECT_NE(lines[0].find(key), std::string::npos) << key;
    }
}

TEST(ModifiedExponentialFunction, ApproximateWithoutIterationsOrAValidStart) {
    // With zero iterations there is no curve to return, so the result is null rather than the
    // starting curve.
    EXPECT_EQ(ModifiedExponentialFunction::Approximate(1.0, 1.0, 0, 1.0, 10.0, 101), nullptr);
    EXPECT_THROW(ModifiedExponentialFunction::Approximate(-1.0, 1.0, 5, 1.0, 10.0, 101),
                 std::invalid_argument);
    // A grid of one point measures nothing: the fit stops with its first curve instead of failing.
    auto fit = ModifiedExponentialFunction::Approximate(1.0, 1.0, 5, 1.0, 10.0, 1);
    ASSERT_TRUE(fit);
    EXPECT_DOUBLE_EQ(fit->a, 1.0);
    EXPECT_DOUBLE_EQ(fit->b, 1.0);
}

}  // namespace
