// eng::Font: a TrueType font loaded by resource path ("Fonts/DejaVuSans" reads
// content/Fonts/DejaVuSans.ttf), opened at each pixel size it is asked for. It measures and wraps
// text for layout (no renderer needed) and renders lines for the UI painter.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Resource.h"
#include "engine/math/Vector2.h"

struct _TTF_Font;

namespace eng {

class Resources;

class Font final : public Resource {
public:
    ~Font() override;

    // The font used when a text names none.
    static constexpr const char* kDefaultPath = "Fonts/DejaVuSans";
    // Loads through the running engine's Resources (registering the font loader the first time).
    // A missing or broken file logs an error naming `path` once and returns nullptr.
    static std::shared_ptr<Font> Load(std::string_view path);
    // Opens a font file directly (tests, tools); nullptr and `error` when it cannot be read.
    static std::shared_ptr<Font> OpenFile(const std::string& file, std::string& error);
    static void RegisterLoader(Resources& resources);

    // Pixel size of a string at `pixelSize` on one line.
    Vector2 Measure(std::string_view text, int pixelSize) const;
    float LineHeight(int pixelSize) const;
    // Breaks `text` into lines no wider than `maxWidth` (at word boundaries where possible, inside
    // over-long words otherwise). Explicit newlines always break; maxWidth <= 0 breaks only there.
    std::vector<std::string> Wrap(std::string_view text, int pixelSize, float maxWidth) const;

    // The SDL_ttf face at a pixel size (opened on first use), or nullptr.
    _TTF_Font* Face(int pixelSize) const;

private:
    Font() = default;
    std::string _file;
    mutable std::map<int, _TTF_Font*> _faces;
};

}  // namespace eng
