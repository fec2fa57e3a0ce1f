/*
 * Formats doubles with std::to_chars, which ignores the locale; NaN and the infinities are handled
 * first because to_chars spells them differently.
 */
#include "statistics/NumberText.h"

#include <charconv>
#include <cmath>

namespace Zelto::Statistics {

std::string NumberText::Default(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, res.ptr);
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

}  // namespace Zelto::Statistics
