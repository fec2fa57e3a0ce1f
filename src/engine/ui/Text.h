// eng::Text: a UI graphic that draws a string with a TrueType font (SDL2_ttf): alignment inside
// its rect, colour, size in UI units, word wrapping to the rect's width, line spacing. A font that
// cannot be loaded is an error naming its path; the text then draws as a hatched placeholder box.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace eng {

class Font;

class Text : public Graphic {
public:
    Text() { color = Color{0.196f, 0.196f, 0.196f, 1.0f}; }

    std::string text;
    ResourcePath font{"Fonts/DejaVuSans"};
    int fontSize = 40;  // UI units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;  // break lines at the rect's width; off: lines run past it
    float lineSpacing = 1.0f;

    void SetText(std::string t) { text = std::move(t); }
    // The loaded font, or nullptr (logged once) when it cannot be loaded.
    const std::shared_ptr<Font>& LoadedFont() const;
    // Lines as drawn at `pixelSize` into `width` (pixels; wrapping on).
    const std::vector<std::string>& Lines(int pixelSize, float width) const;

    void Paint(UiPainter& painter, Color tint) const override;
    // Width: the longest line unwrapped. Height: the lines wrapped at the rect's current width.
    float PreferredSize(int axis) const override;

private:
    mutable std::string _loadedPath;
    mutable std::shared_ptr<Font> _font;
    mutable bool _resolved = false;
    // The last wrap, reused while text, size and width stay the same (texts are drawn every frame).
    mutable std::string _wrapText;
    mutable int _wrapSize = -1;
    mutable float _wrapWidth = -1.0f;
    mutable std::vector<std::string> _wrapLines;
};

}  // namespace eng
