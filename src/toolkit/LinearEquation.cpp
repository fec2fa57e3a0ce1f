/*
 * Solves three-band linear systems in place on private copies, one template serving both scalar
 * and vector right-hand sides. A forward sweep removes the entries left of the diagonal, a
 * backward sweep removes those on the right, and the remaining right-hand side is the answer. The
 * logging half prints the same flat layout without solving it.
 */
#include "toolkit/LinearEquation.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "toolkit/VectorText.h"

namespace {

template <class T>
void Solve(const std::vector<float>& aSrc, const std::vector<T>& bSrc, std::vector<T>& x) {
    const size_t n = x.size();
    if (n == 0) return;
    // Checked before x is written, so a failed call leaves x untouched; surplus entries are
    // accepted and ignored.
    if (aSrc.size() < 3 * n || bSrc.size() < n)
        throw std::out_of_range("LinearEquation.SolveTridiagonal: " + std::to_string(n) + " unknowns need " +
                                std::to_string(3 * n) + " matrix entries and " + std::to_string(n) +
                                " right-hand sides, got " + std::to_string(aSrc.size()) + " and " +
                                std::to_string(bSrc.size()));
    std::vector<float> a(aSrc.begin(), aSrc.begin() + static_cast<std::ptrdiff_t>(3 * n));
    std::vector<T> b(bSrc.begin(), bSrc.begin() + static_cast<std::ptrdiff_t>(n));
    // For 2x + y = 4 and x + 2y = 5, m is 0.5, the second diagonal becomes 1.5 and its right side
    // 3. Going back, y = 3 / 1.5 = 2, then x = (4 - 2) / 2 = 1.
    for (size_t i = 1; i < n; ++i) {
        float m = a[3 * i] / a[3 * (i - 1) + 1];
        a[3 * i] = 0.0f;
        a[3 * i + 1] -= m * a[3 * (i - 1) + 2];
        b[i] -= b[i - 1] * m;
    }
    // Stops at row 1 because i is unsigned and row 0 has no row above it; with one unknown just
    // the division below runs.
    for (size_t i = n - 1; i >= 1; --i) {
        b[i] /= a[3 * i + 1];
        a[3 * i + 1] = 1.0f;
        b[i - 1] -= b[i] * a[3 * (i - 1) + 2];
        a[3 * (i - 1) + 2] = 0.0f;
    }
    b[0] /= a[1];
    for (size_t i = 0; i < n; ++i) x[i] = b[i];
}

// Both overloads must stand before Dump, whose template lookup would not find them later.
std::string Text(float v) { return eng::NumberText::Shortest(v); }
std::string Text(eng::Vector3 v) { return VectorText::Fixed(v, 3); }

template <class T>
void Dump(const std::vector<float>& a, const std::vector<T>& b) {
    std::string text;
    // Integer division drops an incomplete last row.
    const size_t rows = a.size() / 3;
    for (size_t i = 0; i < rows; ++i) {
        text += std::string(i, '\t');
        text += Text(a[3 * i]) + "\t" + Text(a[3 * i + 1]) + "\t" + Text(a[3 * i + 2]);
        if (i < b.size()) text += "\t" + Text(b[i]);
        text += "\n";
    }
    eng::Log::Info(text);
}

}  // namespace

void LinearEquation::SolveTridiagonal(const std::vector<float>& aSrc, const std::vector<float>& bSrc,
                                      std::vector<float>& x) {
    Solve(aSrc, bSrc, x);
}

void LinearEquation::SolveTridiagonal(const std::vector<float>& aSrc, const std::vector<eng::Vector3>& bSrc,
                                      std::vector<eng::Vector3>& x) {
    Solve(aSrc, bSrc, x);
}

void LinearEquation::DumpTridiagonal(const std::vector<float>& a, const std::vector<float>& b) { Dump(a, b); }

void LinearEquation::DumpTridiagonal(const std::vector<float>& a, const std::vector<eng::Vector3>& b) {
    Dump(a, b);
}
