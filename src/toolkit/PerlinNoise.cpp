/*
 * Builds a square table of random directions and samples smooth noise from it. Each sample wraps
 * its position into the table, takes the dot product of each surrounding gradient with the offset
 * from its corner, and blends the four results. GetValue repeats this at doubling frequencies over
 * the same table, so the table must match tableResolution.
 */
#include "toolkit/PerlinNoise.h"

#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"

PerlinNoise::PerlinNoise(float p, int o, int res, float size, eng::Random& random)
    : persistence(p), octaves(o), tableResolution(res), tableWorldSize(size) {
    Fill(random);
}

void PerlinNoise::Fill(eng::Random& random) {
    // A negative resolution gives an empty table instead of a huge unsigned size.
    size_t n = tableResolution > 0 ? static_cast<size_t>(tableResolution) : 0;
    vectorTable.resize(n * n);
    for (auto& v : vectorTable) {
        float a = random.Range(-eng::Mathf::PI, eng::Mathf::PI);
        v = {std::cos(a), std::sin(a)};
    }
}

// With persistence 0.5 and three octaves the weights are 1, 0.5 and 0.25, so the sum is divided by
// 1.75.
float PerlinNoise::GetValue(float x, float z) const {
    float f = 1.0f, w = 1.0f, sum = 0.0f, total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += w * GetHeight(f * x, f * z, vectorTable, tableResolution, tableWorldSize);
        total += w;
        f *= 2.0f;
        w *= persistence;
    }
    return octaves > 0 ? sum / total : std::numeric_limits<float>::quiet_NaN();
}

namespace {
// Table coordinate in [0, n): the fractional part toward zero, lifted by 1 when negative. Rounding
// can land exactly on n (a tiny negative fraction plus 1); that is the same place as 0.
float Wrap(float v, int n) {
    float f = v - std::trunc(v);
    if (f < 0.0f) f += 1.0f;
    float u = f * static_cast<float>(n);
    // The negated test also catches NaN, which infinite input produces, so the later casts to int
    // stay in range. For n = 4, v = -0.25 becomes 0.75 and then 3.
    return u >= static_cast<float>(n) || !(u >= 0.0f) ? 0.0f : u;
}
}  // namespace

float PerlinNoise::GetHeight(float x, float z, const std::vector<eng::Vector2>& table, int n, float size) {
    if (n <= 0 || table.size() < static_cast<size_t>(n) * static_cast<size_t>(n) || size == 0.0f ||
        !std::isfinite(size))
        return 0.0f;
    float ux = Wrap(x / size, n), uz = Wrap(z / size, n);
    int i = static_cast<int>(ux), k = static_cast<int>(uz);
    // The neighbour past the last column or row is the first one, which makes the noise tile
    // without a seam.
    int i1 = i + 1 == n ? 0 : i + 1;
    int k1 = k + 1 == n ? 0 : k + 1;
    float fx = ux - static_cast<float>(i), fz = uz - static_cast<float>(k);
    auto g = [&](int a, int b) { return table[static_cast<size_t>(a + n * b)]; };
    auto dot = [](float a, float b, eng::Vector2 v) { return a * v.x + b * v.y; };
    float d00 = dot(fx, fz, g(i, k));
    float d01 = dot(fx, fz - 1.0f, g(i, k1));
    float d10 = dot(fx - 1.0f, fz, g(i1, k));
    float d11 = dot(fx - 1.0f, fz - 1.0f, g(i1, k1));
    return Interpolate(Interpolate(d00, d01, fz), Interpolate(d10, d11, fz), fx);
}

// The weight's slope is zero at t = 0 and t = 1, so neighbouring cells join without a crease; t =
// 0.25 gives 0.15625.
float PerlinNoise::Interpolate(float first, float second, float t) {
    return first + (second - first) * (3.0f - 2.0f * t) * t * t;
}
