/*
 * Formats the piece as text; the printed t is the time since t0, and the plus signs are fixed, so
 * a negative coefficient follows one.
 */
#include "toolkit/CubicSplineInterval1d.h"

#include "toolkit/NumberText.h"

std::string CubicSplineInterval1d::ToString() const {
    return NumberText::Fixed(t0, 1) + "-" + NumberText::Fixed(t1, 1) + " " + NumberText::Fixed(a3, 3) +
           "t^3 + " + NumberText::Fixed(a2, 3) + "t^2 + " + NumberText::Fixed(a1, 3) + "t + " +
           NumberText::Fixed(a0, 3);
}
