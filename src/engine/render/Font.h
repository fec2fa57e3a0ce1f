// eng::Font: a TrueType font loaded by resource path ("Fonts/DejaVuSans" reads
// content/Fonts/DejaVuSans.ttf; .otf and .ttc collections, face 0, load too), opened at each pixel
// size it is asked for. It measures and wraps text for layout (no renderer needed) and renders
// lines for the UI painter.
//
// A line with characters the font lacks (Chinese, Japanese) is measured and drawn whole with the
// first system fallback font that has them all: installed fonts for Chinese and Japanese found
// through fontconfig once per run (Debian's fonts-wqy-microhei). Without one, the line stays with
// this font and its missing glyphs show as boxes.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Resource.h"
#include "engine/core/Result.h"
#include "engine/math/Vector2.h"

struct _TTF_Font;

namespace eng {

class Resources;

class Font final : public Resource {
public:
    ~Font() override;

    // The font used when a text names none.
    static constexpr const char* kDefaultPath = "Fonts/DejaVuSans";
    // Loads through `resources` (registering the font loader the first time). A missing or broken
    // file, or no resources at all, logs an error naming `path` once and returns nullptr.
    static std::shared_ptr<Font> Load(Resources* resources, std::string_view path);
    // Opens a font file directly (tests, tools); the failure says why it cannot be read.
    // `faceIndex` picks a face of a .ttc collection.
    static Result<std::shared_ptr<Font>> OpenFile(const std::string& file, int faceIndex = 0);
    static void RegisterLoader(Resources& resources);

    // Pixel size of a string at `pixelSize` on one line.
    Vector2 Measure(std::string_view text, int pixelSize) const;
    float LineHeight(int pixelSize) const;
    // Breaks `text` into lines no wider than `maxWidth` (at word boundaries where possible, inside
    // over-long words otherwise). Explicit newlines always break; maxWidth <= 0 breaks only there.
    std::vector<std::string> Wrap(std::string_view text, int pixelSize, float maxWidth) const;

    // The SDL_ttf face at a pixel size (opened on first use), or nullptr.
    _TTF_Font* Face(int pixelSize) const;

    // The font that draws `text`: this one when it has every character, else the first fallback
    // that has them all, else this one.
    const Font& For(std::string_view text) const;
    // Whether this font has a glyph for every character of `text` (UTF-8; line breaks ignored).
    bool HasGlyphs(std::string_view text) const;
    // The system fallback fonts, looked up once (empty when fontconfig finds none).
    static const std::vector<std::shared_ptr<Font>>& Fallbacks();
    const std::string& file() const { return _file; }
    int faceIndex() const { return _index; }

private:
    Font() = default;
    std::string _file;
    int _index = 0;
    mutable std::map<int, _TTF_Font*> _faces;
};

}  // namespace eng
