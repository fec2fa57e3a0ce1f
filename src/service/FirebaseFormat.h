// The number text of the analytics reports' attribution mirror: fixed-point with 18 decimals
// ("F18": 0.25 -> "0.250000000000000000").
#pragma once
#include <string>

namespace Zelto::FirebaseFormat {

std::string F18(double value);

}  // namespace Zelto::FirebaseFormat
