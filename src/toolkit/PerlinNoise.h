// PerlinNoise: two-dimensional gradient noise over a periodic table of random unit vectors, summed
// over octaves (each octave doubles the frequency and scales the amplitude by `persistence`). The
// noise repeats every tableWorldSize / f world units at octave frequency f.
#pragma once
#include <vector>

#include "engine/math/Vector2.h"

namespace eng { class Random; }

class PerlinNoise {
public:
    std::vector<eng::Vector2> vectorTable;  // tableResolution^2 gradients, row-major by z then x
    float persistence = 0.5f;
    int octaves = 1;
    int tableResolution = 0;
    float tableWorldSize = 1.0f;

    // Draws the table from the caller's random numbers (an engine's `random`, or a seeded source).
    PerlinNoise(float persistence, int octaves, int tableResolution, float tableWorldSize, eng::Random& random);

    // The octave sum divided by the sum of the amplitudes (NaN when octaves is 0 or less).
    float GetValue(float x, float z) const;
    // One octave at (x, z); 0 for an empty table or a world size of 0.
    static float GetHeight(float x, float z, const std::vector<eng::Vector2>& randomVectors, int resolution,
                           float tableWorldSize);
    // first + (second - first) * (3 - 2t) * t^2.
    static float Interpolate(float first, float second, float t);

private:
    void Fill(eng::Random& random);
};
