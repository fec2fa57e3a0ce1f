// Tridiagonal linear systems (Thomas algorithm, no pivoting) with a scalar or 3-vector right-hand
// side. The matrix is a flat list of 3n floats, three per row i: a[3i] left of the diagonal (unused
// in row 0), a[3i+1] the diagonal, a[3i+2] right of the diagonal (unused in the last row).
#pragma once
#include <vector>

#include "engine/math/Vector3.h"

struct LinearEquation {
    // Solves for n = x.size() unknowns; x must already hold n entries and receives the solution.
    // aSrc and bSrc are left as they are. A zero pivot gives infinities or NaN. Lists shorter than
    // the system are an out-of-range error.
    static void SolveTridiagonal(const std::vector<float>& aSrc, const std::vector<float>& bSrc,
                                 std::vector<float>& x);
    static void SolveTridiagonal(const std::vector<float>& aSrc, const std::vector<eng::Vector3>& bSrc,
                                 std::vector<eng::Vector3>& x);

    // Logs the system: one matrix row per line, its entries tab-separated and shifted right by one
    // tab per row, then the row's right-hand side.
    static void DumpTridiagonal(const std::vector<float>& a, const std::vector<float>& b);
    static void DumpTridiagonal(const std::vector<float>& a, const std::vector<eng::Vector3>& b);
};
