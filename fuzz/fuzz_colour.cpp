// Colour parsing: any text either parses or leaves the colour untouched, and a parsed colour
// written as "#RRGGBBAA" parses back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/math/Color.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    eng::Color c{0.25f, 0.5f, 0.75f, 1.0f};
    const eng::Color before = c;
    if (!eng::Color::TryParseHtml(text, c)) {
        if (!(c == before)) std::abort();
        return 0;
    }
    eng::Color again;
    if (!eng::Color::TryParseHtml(c.ToHtml(), again)) std::abort();
    for (int i = 0; i < 4; ++i)
        if (again.Byte(i) != c.Byte(i)) std::abort();
    return 0;
}
