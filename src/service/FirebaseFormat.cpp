#include "service/FirebaseFormat.h"

#include <charconv>
#include <cmath>

namespace Zelto::FirebaseFormat {

std::string F18(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // to_chars never uses the user's decimal comma. 309 integer digits at most, 18 decimals.
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 18);
    return std::string(buf, r.ptr);
}

std::string Realtime(double seconds) {
    // Shortest text that reads back as the same single-precision value.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(seconds));
    return std::string(buf, r.ptr);
}

}  // namespace Zelto::FirebaseFormat
