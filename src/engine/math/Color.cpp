/*
 * Blends colours and converts them to and from HTML-style text. Float channels become bytes
 * through Byte on the way out, while parsing builds bytes first and leaves the scaling to
 * FromBytes.
 */
#include "engine/math/Color.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/math/Mathf.h"

namespace eng {

Color Color::Lerp(Color x, Color y, float t) {
    t = Mathf::Clamp01(t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// An index other than 0, 1 or 2 reads alpha. Rounding is to nearest, so 0.5 gives 127.5 and then
// 128.
uint8_t Color::Byte(int i) const {
    float v = i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a));
    return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

std::string Color::ToHtml() const {
    // Exactly '#', eight digits and the terminating zero.
    char buf[10];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", Byte(0), Byte(1), Byte(2), Byte(3));
    return buf;
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Named {
    const char* name;
    uint8_t r, g, b, a;
};
constexpr std::array<Named, 23> kNames{{
    {"red", 255, 0, 0, 255},        {"cyan", 0, 255, 255, 255},      {"blue", 0, 0, 255, 255},
    {"darkblue", 0, 0, 160, 255},   {"lightblue", 173, 216, 230, 255}, {"purple", 128, 0, 128, 255},
    {"yellow", 255, 255, 0, 255},   {"lime", 0, 255, 0, 255},        {"fuchsia", 255, 0, 255, 255},
    {"white", 255, 255, 255, 255},  {"silver", 192, 192, 192, 255},  {"grey", 128, 128, 128, 255},
    {"gray", 128, 128, 128, 255},   {"black", 0, 0, 0, 255},         {"orange", 255, 165, 0, 255},
    {"brown", 165, 42, 42, 255},    {"maroon", 128, 0, 0, 255},      {"green", 0, 128, 0, 255},
    {"olive", 128, 128, 0, 255},    {"navy", 0, 0, 128, 255},        {"teal", 0, 128, 128, 255},
    {"aqua", 0, 255, 255, 255},     {"magenta", 255, 0, 255, 255},
}};

}  // namespace

bool Color::TryParseHtml(std::string_view text, Color& out) {
    if (text.empty()) return false;
    if (text[0] != '#') {
        std::string lower;
        // The cast matters because tolower is undefined for negative char values, which non-ASCII
        // bytes can be.
        for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const auto& n : kNames) {
            if (lower == n.name) {
                out = FromBytes(n.r, n.g, n.b, n.a);
                return true;
            }
        }
        return false;
    }
    std::string_view hex = text.substr(1);
    int digits[8];
    // This check also keeps the loop below within the eight digits.
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
    for (size_t i = 0; i < hex.size(); ++i) {
        digits[i] = HexDigit(hex[i]);
        if (digits[i] < 0) return false;
    }
    // Alpha stays 255 when the text has only three or six digits.
    uint8_t ch[4] = {255, 255, 255, 255};
    if (hex.size() <= 4) {
        // Times 17 repeats the digit: A is 10, and 170 is AA, so "#FA0" equals "#FFAA00".
        for (size_t i = 0; i < hex.size(); ++i) ch[i] = static_cast<uint8_t>(digits[i] * 17);
    } else {
        // Two digits make a byte: "80" is 8 * 16 + 0 = 128.
        for (size_t i = 0; i < hex.size() / 2; ++i)
            ch[i] = static_cast<uint8_t>(digits[2 * i] * 16 + digits[2 * i + 1]);
    }
    // Written only once all digits have passed, so a failed parse leaves the caller's colour as it
    // was.
    out = FromBytes(ch[0], ch[1], ch[2], ch[3]);
    return true;
}

}  // namespace eng
