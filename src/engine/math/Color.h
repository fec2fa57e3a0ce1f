// RGBA colour with float channels in [0, 1], and HTML-style colour parsing.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    static Color Lerp(Color x, Color y, float t);
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr bool operator==(const Color&) const = default;

    // Channel i (0..3) as a byte, rounded and clamped.
    uint8_t Byte(int i) const;
    // "#RRGGBBAA" in upper case.
    std::string ToHtml() const;

    // Parses "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (the '#' is required) or a common colour name
    // ("red", "white", "grey", ...; case-insensitive). Returns false and leaves `out` untouched when
    // the text is none of these.
    static bool TryParseHtml(std::string_view text, Color& out);
};

}  // namespace eng
