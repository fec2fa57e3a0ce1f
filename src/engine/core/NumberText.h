// eng::NumberText: the two number texts of every log line, report and dump: the shortest text that
// reads back to the same value, and fixed decimals. Always '.' as the decimal mark whatever the C
// locale says; exponents with "E" ("1E+30"); "NaN", "Infinity" and "-Infinity" spelled out.
#pragma once
#include <string>

namespace eng::NumberText {

// Shortest round-trip text ("16.666666666666668" as a double, "333.33334" as a float).
std::string Shortest(double v);
std::string Shortest(float v);
// `decimals` digits after the point ("F3"); a value that is not finite reads as Shortest.
std::string Fixed(double v, int decimals);

}  // namespace eng::NumberText
