// Number texts of the service hub's log lines: fixed decimals ("F3") and the default shortest text
// that reads back to the same value, always with '.' as the decimal mark whatever the C locale.
#pragma once
#include <string>

namespace Zelto::HyperCasual::HubText {

std::string Fixed(double v, int decimals);
// Shortest round-trip text of a 64-bit float ("16.666666666666668", "1E+30").
std::string Default(double v);
// Shortest round-trip text of a 32-bit float ("333.33334", "0.625").
std::string Default(float v);

}  // namespace Zelto::HyperCasual::HubText
