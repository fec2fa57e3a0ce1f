// Number texts of the analytics reports: fixed-point with 18 decimals for the attribution mirror
// ("F18": 0.25 -> "0.250000000000000000") and the seconds-since-start-up of the log lines.
#pragma once
#include <string>

namespace Zelto::FirebaseFormat {

std::string F18(double value);
std::string Realtime(double seconds);

}  // namespace Zelto::FirebaseFormat
