#include "engine/ui/Font.h"

#include <algorithm>
#include <set>

#include <SDL_ttf.h>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
// The outcome is kept in a static, so a failed start is logged once and not tried again.
bool EnsureTtf() {
    static bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        Log::Error(std::string("[Font] SDL_ttf cannot start: ") + TTF_GetError());
        return false;
    }();
    return ok;
}

// Paths reported as unloadable without any Resources, so a broken text does not flood the log every
// frame. With Resources the memory is theirs (per content root).
std::set<std::string>& Reported() {
    static std::set<std::string> s;
    return s;
}

constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 1000;
}  // namespace

Font::~Font() {
    // The faces go with SDL_ttf itself when it shut down first.
    if (TTF_WasInit())
        for (auto& [size, face] : _faces)
            if (face) TTF_CloseFont(face);
}

std::shared_ptr<Font> Font::OpenFile(const std::string& file, std::string& error) {
    if (!EnsureTtf()) {
        error = "SDL_ttf cannot start";
        return nullptr;
    }
    TTF_Font* probe = TTF_OpenFont(file.c_str(), 16);
    if (!probe) {
        error = "cannot read font file " + file + ": " + TTF_GetError();
        return nullptr;
    }
    std::shared_ptr<Font> f(new Font());
    f->_file = file;
    f->_faces[16] = probe;
    return f;
}

void Font::RegisterLoader(Resources& resources) {
    if (resources.HasLoader<Font>()) return;
    resources.RegisterLoader<Font>({".ttf", ".otf"}, [](const ResourceFile& rf) -> std::shared_ptr<Font> {
        std::string error;
        auto f = OpenFile(rf.file, error);
        if (!f) Log::Error("[Font.Load] " + rf.path + ": " + error);
        return f;
    });
}

std::shared_ptr<Font> Font::Load(std::string_view path) {
    Resources* res = Resources::Current();
    std::string p(path);
    if (!res) {
        if (Reported().insert(p).second) Log::Error("[Font.Load] no resources to load font \"" + p + "\" from");
        return nullptr;
    }
    RegisterLoader(*res);
    auto f = res->Load<Font>(p);
    if (!f && res->FirstReport("font:" + p)) Log::Error("[Font.Load] font \"" + p + "\" not found under the content root");
    return f;
}

_TTF_Font* Font::Face(int pixelSize) const {
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    auto it = _faces.find(pixelSize);
    if (it != _faces.end()) return it->second;
    TTF_Font* face = TTF_OpenFont(_file.c_str(), pixelSize);
    if (!face) Log::Error("[Font] cannot open " + _file + " at size " + std::to_string(pixelSize) + ": " + TTF_GetError());
    _faces[pixelSize] = face;
    return face;
}

Vector2 Font::Measure(std::string_view text, int pixelSize) const {
    TTF_Font* face = Face(pixelSize);
    if (!face) return {};
    int w = 0, h = 0;
    if (!text.empty()) TTF_SizeUTF8(face, std::string(text).c_str(), &w, &h);
    return {static_cast<float>(w), LineHeight(pixelSize)};
}

float Font::LineHeight(int pixelSize) const {
    TTF_Font* face = Face(pixelSize);
    return face ? static_cast<float>(TTF_FontLineSkip(face)) : 0.0f;
}

namespace {
// Length in bytes of the UTF-8 sequence that starts with byte c (1 for stray continuation bytes).
size_t Utf8Len(unsigned char c) {
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}
}  // namespace

// Each newline ends a paragraph, which is wrapped on its own. Empty text gives one empty line, and
// "a\n" gives "a" and an empty line.
std::vector<std::string> Font::Wrap(std::string_view text, int pixelSize, float maxWidth) const {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (maxWidth <= 0 || Measure(para, pixelSize).x <= maxWidth) {
            lines.emplace_back(para);
        } else {
            // Greedy: add words while they fit; a word wider than the line is split by characters.
            std::string line;
            size_t i = 0;
            while (i < para.size()) {
                size_t sp = para.find(' ', i);
                std::string_view word = para.substr(i, sp == std::string_view::npos ? std::string_view::npos : sp - i);
                std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
                if (Measure(candidate, pixelSize).x <= maxWidth) {
                    line = std::move(candidate);
                } else if (!line.empty() && Measure(word, pixelSize).x <= maxWidth) {
                    lines.push_back(line);
                    line = std::string(word);
                } else {
                    // Reached by a word too wide for any line. With 10 pixels per character and a
                    // width of 50, "ab cdefgh" first closes "ab", then yields "cdefg" and leaves
                    // "h".
                    if (!line.empty()) {
                        lines.push_back(line);
                        line.clear();
                    }
                    std::string piece;
                    for (size_t k = 0; k < word.size();) {
                        // Steps by whole UTF-8 sequences so that no character is cut in two.
                        size_t n = std::min(Utf8Len(static_cast<unsigned char>(word[k])), word.size() - k);
                        std::string next = piece + std::string(word.substr(k, n));
                        // A piece takes at least one character, even one wider than maxWidth.
                        if (!piece.empty() && Measure(next, pixelSize).x > maxWidth) {
                            lines.push_back(piece);
                            piece = std::string(word.substr(k, n));
                        } else {
                            piece = std::move(next);
                        }
                        k += n;
                    }
                    // The rest of the split word stays open, so following words can join it.
                    line = piece;
                }
                if (sp == std::string_view::npos) break;
                i = sp + 1;
            }
            lines.push_back(line);
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace eng
