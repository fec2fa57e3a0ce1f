#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/render/Font.h"
#include "engine/render/RenderResources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"

namespace eng {

ENG_COMPONENT(Text, "Text") {
    RegisterGraphicFields<Text>(r);
    r.Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .EnumField("alignment", &Text::alignment, TextAnchorNames())
        .Field("wrap", &Text::wrap)
        .Field("lineSpacing", &Text::lineSpacing);
}

const std::shared_ptr<Font>& Text::LoadedFont() const {
    std::string_view want = font.empty() ? std::string_view(Font::kDefaultPath) : std::string_view(font.path);
    if (!_resolved || _loadedPath != want) {
        _resolved = true;
        _loadedPath = std::string(want);
        _font = Font::Load(ResourcesOf(*this), want);
        _wrapSize = -1;
    }
    return _font;
}

const std::vector<std::string>& Text::Lines(int pixelSize, float width) const {
    static const std::vector<std::string> none;
    const std::shared_ptr<Font>& f = LoadedFont();
    if (!f) return none;
    // With wrapping off the width is fixed at 0, so resizing the rect does not discard the cached
    // lines.
    float w = wrap ? width : 0.0f;
    if (pixelSize != _wrapSize || w != _wrapWidth || text != _wrapText) {
        _wrapLines = f->Wrap(text, pixelSize, w);
        _wrapText = text;
        _wrapSize = pixelSize;
        _wrapWidth = w;
    }
    return _wrapLines;
}

float Text::PreferredSize(int axis) const {
    auto f = LoadedFont();
    if (!f || text.empty()) return 0.0f;
    if (axis == 0) {
        float w = 0;
        for (auto& line : f->Wrap(text, fontSize, 0.0f)) w = std::max(w, f->Measure(line, fontSize).x);
        return w;
    }
    RectTransform* rt = rectTransform();
    float width = rt ? rt->size().x : 0.0f;
    size_t n = Lines(fontSize, width).size();
    if (n == 0) return 0.0f;
    float lh = f->LineHeight(fontSize);
    // The first line takes its full height and only later ones are spaced: 3 lines of height 20 at
    // spacing 1.5 give 20 + 2 * 30 = 80.
    return lh + (static_cast<float>(n) - 1.0f) * lh * lineSpacing;
}

void Text::Paint(UiPainter& painter, Color tint) const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    painter.DrawText(*this, corners, tint);
}

}  // namespace eng
