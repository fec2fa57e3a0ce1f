/*
 * Writes floats as text through a small stack buffer. The vector and quaternion forms are put
 * together from the scalar one, which passes non-finite and huge values on to Shortest.
 */
#include "toolkit/NumberText.h"

#include <charconv>
#include <cmath>

namespace {
std::string ToChars(float v, std::chars_format fmt, int decimals) {
    // Below 1e30 a fixed number has at most 30 digits before the mark; with sign and mark that
    // leaves room for 32 decimals.
    char buf[64];
    auto res = decimals < 0 ? std::to_chars(buf, buf + sizeof buf, v, fmt)
                            : std::to_chars(buf, buf + sizeof buf, v, fmt, decimals);
    return std::string(buf, res.ptr);
}
}  // namespace

std::string NumberText::Fixed(float v, int decimals) {
    // Huge values would not fit the buffer in fixed form; they are rare enough to print shortest.
    if (!std::isfinite(v) || std::fabs(v) >= 1e30f) return Shortest(v);
    return ToChars(v, std::chars_format::fixed, decimals);
}

std::string NumberText::Fixed(eng::Vector3 v, int decimals) {
    return "(" + Fixed(v.x, decimals) + ", " + Fixed(v.y, decimals) + ", " + Fixed(v.z, decimals) + ")";
}

std::string NumberText::Fixed(eng::Quaternion q, int decimals) {
    return "(" + Fixed(q.x, decimals) + ", " + Fixed(q.y, decimals) + ", " + Fixed(q.z, decimals) + ", " +
           Fixed(q.w, decimals) + ")";
}

std::string NumberText::Shortest(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    std::string s = ToChars(v, std::chars_format::general, -1);
    // std::to_chars writes a lower-case exponent, so 1e+20 becomes 1E+20.
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}
