/*
 * Formats numbers with std::to_chars, which ignores the locale. Fixed falls back to the shortest
 * text for values that are not finite or do not fit its buffer.
 */
#include "service/SystemServiceText.h"

#include <charconv>
#include <cmath>

namespace Zelto::HyperCasual::HubText {

namespace {
template <class T>
std::string Shortest(T v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, r.ptr);
    // NaN and the infinities have already returned, so an 'e' here can only be the exponent mark.
    if (auto e = s.find('e'); e != std::string::npos) s[e] = 'E';
    return s;
}
}  // namespace

std::string Fixed(double v, int decimals) {
    if (!std::isfinite(v)) return Shortest(v);
    char buf[512];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    if (r.ec != std::errc()) return Shortest(v);
    return std::string(buf, r.ptr);
}

std::string Default(double v) { return Shortest(v); }
std::string Default(float v) { return Shortest(v); }

}  // namespace Zelto::HyperCasual::HubText
