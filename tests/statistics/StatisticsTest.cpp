/*
 * Tests numeric integration, moments of densities and of stored samples, and the text dump of two
 * functions. Small function objects with known integrals stand in for real curves, so expected
 * results can be worked out by hand. The failure paths differ: a bad slice throws, while an
 * unwritable file returns false and logs an error.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "statistics/IFunction.h"
#include "statistics/Statistics.h"

using namespace Zelto::Statistics;

namespace {

struct Square final : IFunction {
    double Evaluate(double x) const override { return x * x; }
};
struct Line final : IFunction {
    double Evaluate(double x) const override { return 2 * x + 1; }
};

TEST(Statistics, IntegrateIsTheTrapezoidRule) {
    const Square f;
    const struct {
        int points;
        double area;
    } cases[] = {{1, 0.0}, {0, 0.0}, {2, 4.0}, {3, 3.0}, {2001, 8.0 / 3.0}};
    for (auto c : cases) EXPECT_NEAR(Statistics::Integrate(f, 0.0, 2.0, c.points), c.area, 1e-6) << c.points;
}

TEST(Statistics, DensityAmountsOfAUniformBlock) {
    struct Block final : IFunction {
        double Evaluate(double x) const override { return x >= 1 && x <= 3 ? 0.5 : 0.0; }
    } block;
    double area, mean, variance;
    // The bounds coincide with the edges of the block, so no trapezoid straddles a jump. The
    // variance is width^2 / 12 = 4 / 12.
    Statistics::CalcProbabilityDensityAmounts(area, mean, variance, block, 1.0, 3.0, 4001);
    EXPECT_NEAR(area, 1.0, 1e-12);
    EXPECT_NEAR(mean, 2.0, 1e-12);
    EXPECT_NEAR(variance, 1.0 / 3.0, 1e-6);
}

TEST(Statistics, SampleMomentsOfAFloatSliceAndItsBounds) {
    const std::vector<float> samples{100, 1, 2, 3, 4, -100};
    float mean = -1, variance = -1;
    // Start 1 and count 4 select 1, 2, 3, 4; the values of 100 and -100 would spoil the result if
    // the slice slipped. The variance divides by the count: 5 / 4 = 1.25, not 5 / 3.
    Statistics::SampleProbabilityDensityAmounts(mean, variance, samples, 1, 4);
    EXPECT_FLOAT_EQ(mean, 2.5f);
    EXPECT_FLOAT_EQ(variance, 1.25f);
    // Start 3 with count 4 would need index 6, one past the last element.
    EXPECT_THROW(Statistics::SampleProbabilityDensityAmounts(mean, variance, samples, 3, 4),
                 std::out_of_range);
    EXPECT_THROW(Statistics::SampleProbabilityDensityAmounts(mean, variance, samples, -1, 2),
                 std::out_of_range);
}

TEST(Statistics, DumpFunctionsWritesOneLinePerX) {
    auto path =
        std::filesystem::temp_directory_path() / ("sh_dump_functions_" + std::to_string(::getpid()) + ".txt");
    ASSERT_TRUE(Statistics::DumpFunctions(Square(), Line(), 0.0, 1.0, 3, path.string()));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "0, 0, 1\n0.5, 0.25, 2\n1, 1, 3\n");
    std::filesystem::remove(path);

    std::vector<std::string> errors;
    auto c =
        eng::Log::messageReceived().Connect([&](const eng::LogMessage& m) { errors.push_back(m.condition); });
    const std::string bad = "/nonexistent-dir/for/sure/dump.txt";
    EXPECT_FALSE(Statistics::DumpFunctions(Square(), Line(), 0.0, 1.0, 3, bad));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(bad), std::string::npos);
}

}  // namespace
