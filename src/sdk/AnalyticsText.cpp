/*
 * Walks UTF-8 text one character at a time and measures it in UTF-16 units. The length and the cut
 * step through the same decoder, so they agree on where characters end and on what malformed bytes
 * cost. The name rule needs no decoding, since a valid name is plain ASCII.
 */
#include "sdk/AnalyticsText.h"

#include <cstdint>

namespace sdk::AnalyticsText {

namespace {
// Bytes of the UTF-8 character at `i` and its UTF-16 units; a malformed byte is one byte, one unit.
struct Char {
    size_t bytes;
    size_t units;
};

Char At(std::string_view s, size_t i) {
    auto b = static_cast<uint8_t>(s[i]);
    // The high bits of the first byte give the length: 0xC3 starts two bytes, 0xE2 three, 0xF0
    // four. A stray continuation byte such as 0x80 gives 0.
    size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return {1, 1};
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<uint8_t>(s[i + k]) & 0xC0) != 0x80) return {1, 1};
    return {n, n == 4 ? 2u : 1u};
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

size_t Utf16Length(std::string_view text) {
    size_t units = 0;
    for (size_t i = 0; i < text.size();) {
        Char c = At(text, i);
        units += c.units;
        i += c.bytes;
    }
    return units;
}

std::string CutUtf16(std::string_view text, size_t maxUnits) {
    size_t units = 0, i = 0;
    while (i < text.size()) {
        Char c = At(text, i);
        // With 99 of 100 units used, a four-byte emoji needs two more and is left out whole, so
        // the result has 99.
        if (units + c.units > maxUnits) break;
        units += c.units;
        i += c.bytes;
    }
    return std::string(text.substr(0, i));
}

std::string CheckName(std::string_view name, size_t maxLength) {
    if (name.empty()) return "the name is empty";
    // Counts bytes, which equals characters for any name that passes the letter check below.
    if (name.size() > maxLength)
        return "the name is longer than " + std::to_string(maxLength) + " characters";
    if (!IsLetter(name[0])) return "the name must start with a letter";
    for (char c : name)
        if (!IsLetter(c) && !IsDigit(c) && c != '_')
            return "the name may hold only letters, digits and '_'";
    for (std::string_view prefix : {"firebase_", "google_", "ga_"})
        if (name.starts_with(prefix)) return "the prefix \"" + std::string(prefix) + "\" is reserved";
    return {};
}

}  // namespace sdk::AnalyticsText
