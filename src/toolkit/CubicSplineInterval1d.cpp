/*
 * Formats a piece as readable text; the printed polynomial's t counts from t0, so it is not
 * absolute time.
 */
#include "toolkit/CubicSplineInterval1d.h"

#include "engine/core/NumberText.h"

std::string CubicSplineInterval1d::ToString() const {
    return eng::NumberText::Fixed(t0, 1) + "-" + eng::NumberText::Fixed(t1, 1) + " " + eng::NumberText::Fixed(a3, 3) +
           "t^3 + " + eng::NumberText::Fixed(a2, 3) + "t^2 + " + eng::NumberText::Fixed(a1, 3) + "t + " +
           eng::NumberText::Fixed(a0, 3);
}
