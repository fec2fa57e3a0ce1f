/*
 * Checks a solver for tridiagonal systems and the text dump of such systems. A matrix is a flat
 * list of three floats per row: the entry left of the diagonal, the diagonal, and the entry right
 * of it. The first and last floats of the list therefore lie outside the matrix, and the tests put
 * odd values there to show that they don't influence the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "LogCapture.h"
#include "toolkit/LinearEquation.h"

using eng::Vector3;

namespace {

// 4x4 system with diagonal 4 and off-diagonals 1, built from the solution x = (1, -2, 3, 0.5).
const std::vector<float> kMatrix{99, 4, 1, 1, 4, 1, 1, 4, 1, 1, 4, 99};
const std::vector<float> kSolution{1, -2, 3, 0.5f};
// Each entry is one matrix row times the solution, with the zero terms left out, giving 2, -4,
// 10.5 and 5.
std::vector<float> RightHandSide() { return {4 * 1 - 2, 1 - 8 + 3, -2 + 12 + 0.5f, 3 + 2}; }

TEST(LinearEquation, SolvesATridiagonalSystemAndLeavesItsInputs) {
    std::vector<float> a = kMatrix;
    std::vector<float> b = RightHandSide();
    std::vector<float> x(4, -7.0f);
    LinearEquation::SolveTridiagonal(a, b, x);
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(x[i], kSolution[i], 1e-5f) << i;
    EXPECT_EQ(a, kMatrix);  // the unused corners (99) were never read either
    EXPECT_EQ(b, RightHandSide());
}

// The matrix stays scalar, and the three components are independent systems. Scaling the
// right-hand side by 1, 2 and -1 scales the solution alike, so a mixed-up component would show.
TEST(LinearEquation, VectorRightHandSideIsSolvedPerComponent) {
    std::vector<Vector3> b;
    for (float v : RightHandSide()) b.push_back({v, 2 * v, -v});
    std::vector<Vector3> x(4);
    LinearEquation::SolveTridiagonal(kMatrix, b, x);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(x[i].x, kSolution[i], 1e-5f);
        EXPECT_NEAR(x[i].y, 2 * kSolution[i], 1e-5f);
        EXPECT_NEAR(x[i].z, -kSolution[i], 1e-5f);
    }
}

TEST(LinearEquation, SingleRowDividesByTheDiagonal) {
    std::vector<float> x(1);
    LinearEquation::SolveTridiagonal({5, 4, 5}, {2}, x);
    EXPECT_EQ(x[0], 0.5f);
}

// Two unknowns need six matrix floats and two right-hand values; each call below is one short in a
// different argument.
TEST(LinearEquation, SizeComesFromTheSolutionAndShortInputsAreOutOfRange) {
    std::vector<float> x;
    LinearEquation::SolveTridiagonal({}, {}, x);  // nothing to solve
    EXPECT_TRUE(x.empty());
    x.resize(2);
    EXPECT_THROW(LinearEquation::SolveTridiagonal({0, 1, 0, 0, 1}, {1, 1}, x), std::out_of_range);
    EXPECT_THROW(LinearEquation::SolveTridiagonal({0, 1, 0, 0, 1, 0}, {1}, x), std::out_of_range);
}

// The system itself has the solution (0, 1), but its first diagonal entry is 0 and rows are not
// swapped, so elimination divides by zero. Callers must supply nonzero pivots.
TEST(LinearEquation, ZeroPivotGivesNonFiniteValuesWithoutPivoting) {
    std::vector<float> x(2);
    LinearEquation::SolveTridiagonal({0, 0, 1, 1, 1, 0}, {1, 1}, x);
    EXPECT_FALSE(std::isfinite(x[0]) && std::isfinite(x[1]));
}

TEST(LinearEquation, DumpWritesOneShiftedRowPerLine) {
    LogCapture log;
    LinearEquation::DumpTridiagonal({0, 2, 1, 1, 2, 0}, std::vector<float>{3, 0.5f});
    ASSERT_EQ(log.messages.size(), 1u);
    // Row i is indented by i tabs so the diagonals line up, the unused corners are printed too,
    // and the right-hand value closes the row. The whole system is one log message.
    EXPECT_EQ(log.Last(), "0\t2\t1\t3\n\t1\t2\t0\t0.5\n");
    LinearEquation::DumpTridiagonal({0, 2, 1}, std::vector<Vector3>{{1, 2.5f, -3}});
    EXPECT_EQ(log.Last(), "0\t2\t1\t(1.000, 2.500, -3.000)\n");
}

}  // namespace
