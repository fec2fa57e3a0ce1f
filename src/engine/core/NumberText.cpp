/*
 * Both public forms format through std::to_chars; Fixed falls back to Shortest for what it cannot
 * format.
 */
#include "engine/core/NumberText.h"

#include <charconv>
#include <cmath>

namespace eng::NumberText {

namespace {
// A template keeps floats as floats: 0.1f gives "0.1", while widening to double would give
// "0.10000000149011612".
template <class T>
std::string ShortestOf(T v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, r.ptr);
    if (auto e = s.find('e'); e != std::string::npos) s[e] = 'E';
    return s;
}
}  // namespace

std::string Shortest(double v) { return ShortestOf(v); }
std::string Shortest(float v) { return ShortestOf(v); }

std::string Fixed(double v, int decimals) {
    if (!std::isfinite(v)) return Shortest(v);
    // 309 integer digits at most, the decimals, a sign and a point.
    char buf[512];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals < 0 ? 0 : decimals);
    // Decimals that overflow the buffer, such as 600, give the shortest text, not a cut-off one.
    if (r.ec != std::errc()) return Shortest(v);
    return std::string(buf, r.ptr);
}

}  // namespace eng::NumberText
