/*
 * Opens font files through SDL_ttf, keeps one face per pixel size, and measures and wraps text
 * with them. Measuring first picks a font for the whole string: this one if it has the glyphs,
 * else a system font that fontconfig found. Wrapping is built on measuring, so its line breaks
 * follow the same choice. The faces and the fallback list are filled on first use and then kept,
 * and failed opens are remembered too.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <set>

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
bool EnsureTtf() {
    // The static runs its initialiser once, so a failed start is logged once and stays failed for
    // the run. TTF_WasInit covers a library that other code has already started.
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

Result<std::shared_ptr<Font>> Font::OpenFile(const std::string& file, int faceIndex) {
    if (!EnsureTtf()) return Status::Fail("SDL_ttf cannot start");
    // Opening one size proves that the file and face index are usable. The probe is kept as the
    // face for size 16, which HasGlyphs asks for, so that check needs no second open.
    TTF_Font* probe = TTF_OpenFontIndex(file.c_str(), 16, faceIndex);
    if (!probe) return Status::Fail("cannot read font file " + file + ": " + TTF_GetError());
    // The constructor is private, which rules out std::make_shared. From here on the Font owns the
    // probe and closes it in its destructor.
    std::shared_ptr<Font> f(new Font());
    f->_file = file;
    f->_index = faceIndex;
    f->_faces[16] = probe;
    return f;
}

void Font::RegisterLoader(Resources& resources) {
    // Load calls this every time, so an existing loader has to be left in place.
    if (resources.HasLoader<Font>()) return;
    resources.RegisterLoader<Font>({".ttf", ".otf", ".ttc"}, [](const ResourceFile& rf) -> std::shared_ptr<Font> {
        auto f = OpenFile(rf.file);
        if (!f) {
            Log::Error("[Font.Load] " + rf.path + ": " + f.error());
            return nullptr;
        }
        return *f;
    });
}

std::shared_ptr<Font> Font::Load(Resources* res, std::string_view path) {
    std::string p(path);
    if (!res) {
        // insert().second is true only for a path not seen before, which limits the log to one
        // line per path.
        if (Reported().insert(p).second) Log::Error("[Font.Load] no resources to load font \"" + p + "\" from");
        return nullptr;
    }
    RegisterLoader(*res);
    auto f = res->Load<Font>(p);
    if (!f && res->FirstReport("font:" + p)) Log::Error("[Font.Load] font \"" + p + "\" not found under the content root");
    return f;
}

_TTF_Font* Font::Face(int pixelSize) const {
    // Clamping before the look-up makes out-of-range sizes share a face (0 uses size 1, 5000 uses
    // size 1000) and bounds the cache.
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    auto it = _faces.find(pixelSize);
    if (it != _faces.end()) return it->second;
    TTF_Font* face = TTF_OpenFontIndex(_file.c_str(), pixelSize, _index);
    if (!face) Log::Error("[Font] cannot open " + _file + " at size " + std::to_string(pixelSize) + ": " + TTF_GetError());
    // A null face is stored as well, so a size that cannot be opened is tried and logged once.
    // Callers therefore have to check for null.
    _faces[pixelSize] = face;
    return face;
}

Vector2 Font::Measure(std::string_view text, int pixelSize) const {
    // The width comes from the font chosen for this text, but the height below is this font's own
    // line height, so lines stay evenly spaced when some use a fallback. Empty text has width 0
    // and a full line height.
    TTF_Font* face = For(text).Face(pixelSize);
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

// The code point at text[i] (U+FFFD for a broken sequence); `i` moves past it.
uint32_t NextCodePoint(std::string_view text, size_t& i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // A sequence cut off by the end of the text is shortened to the bytes that are left, so the
    // loop below never reads past the end.
    size_t n = std::min(Utf8Len(c), text.size() - i);
    // The mask drops the length bits of the lead byte. For E3 83 87, n is 3 and the mask 0x0F,
    // leaving 0x3; adding six bits from each following byte gives 0xC3, then 0x30C7.
    uint32_t cp = n == 1 ? c : c & (0xFF >> (n + 1));
    for (size_t k = 1; k < n; ++k) {
        unsigned char cc = static_cast<unsigned char>(text[i + k]);
        if ((cc & 0xC0) != 0x80) {
            // Stops at the offending byte without consuming it, so it is read next as a possible
            // start. k is at least 1 here, so the caller's loop still advances.
            i += k;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += n;
    return cp;
}

// Installed fonts for these languages, each checked to have a sample character of its script.
struct FallbackQuery {
    const char* lang;
    uint32_t sample;
};
// The order matters: it becomes the order of Fallbacks(), and For takes the first font that fits.
constexpr FallbackQuery kFallbackQueries[] = {{"zh-cn", 0x8BFB}, {"ja", 0x30C7}, {"zh-tw", 0x8B80}};

std::vector<std::pair<std::string, int>> FindFallbackFiles() {
    std::vector<std::pair<std::string, int>> out;
    if (!FcInit()) return out;
    for (const FallbackQuery& q : kFallbackQueries) {
        FcPattern* pattern = FcPatternCreate();
        FcLangSet* langs = FcLangSetCreate();
        FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>(q.lang));
        FcPatternAddLangSet(pattern, FC_LANG, langs);
        // Both substitutions have to run before FcFontMatch: they apply the user's configuration
        // and fill in defaults.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcChar8* file = nullptr;
        int index = 0;
        FcCharSet* chars = nullptr;
        // FcFontMatch returns the closest font even when none covers the language, hence the test
        // for the sample character.
        if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch && FcCharSetHasChar(chars, q.sample)) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            // `file` points into `match`, so the path is copied into a string before the pattern
            // is destroyed.
            std::pair<std::string, int> f{reinterpret_cast<const char*>(file), index};
            // One font file often serves several of the languages; it is listed once per face.
            if (std::find(out.begin(), out.end(), f) == out.end()) out.push_back(f);
        }
        if (match) FcPatternDestroy(match);
        FcLangSetDestroy(langs);
        FcPatternDestroy(pattern);
    }
    return out;
}
}  // namespace

bool Font::HasGlyphs(std::string_view text) const {
    // Which glyphs a font has does not depend on the size, so any open face will do.
    TTF_Font* face = Face(16);
    if (!face) return false;
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = NextCodePoint(text, i);
        if (cp == '\n' || cp == '\r' || cp == '\t') continue;
        if (!TTF_GlyphIsProvided32(face, cp)) return false;
    }
    return true;
}

const Font& Font::For(std::string_view text) const {
    // Plain ASCII needs no look-up: every font the game ships has it.
    bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii || HasGlyphs(text)) return *this;
    for (const std::shared_ptr<Font>& f : Fallbacks())
        if (f.get() != this && f->HasGlyphs(text)) return *f;
    return *this;
}

const std::vector<std::shared_ptr<Font>>& Font::Fallbacks() {
    // Built on the first text that needs it. The fonts live until static destruction, when SDL_ttf
    // may already be shut down, a case the destructor of Font checks for.
    static const std::vector<std::shared_ptr<Font>> fonts = [] {
        std::vector<std::shared_ptr<Font>> v;
        for (auto& [file, index] : FindFallbackFiles()) {
            if (auto f = OpenFile(file, index)) v.push_back(std::move(*f));
            else Log::Warning("[Font] fallback font unusable: " + f.error());
        }
        return v;
    }();
    return fonts;
}

// Each newline-separated paragraph is wrapped by itself and yields at least one line: "a\n" gives
// "a" and "", and empty text gives one empty line. If no face can be opened, widths measure as 0
// and only newlines break.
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
                // The whole candidate is measured, not just the added word, because one new
                // character can move the entire line to a fallback font with other widths.
                std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
                if (Measure(candidate, pixelSize).x <= maxWidth) {
                    line = std::move(candidate);
                } else if (!line.empty() && Measure(word, pixelSize).x <= maxWidth) {
                    lines.push_back(line);
                    line = std::string(word);
                } else {
                    if (!line.empty()) {
                        lines.push_back(line);
                        line.clear();
                    }
                    std::string piece;
                    for (size_t k = 0; k < word.size();) {
                        // Steps by whole UTF-8 sequences, so a split never falls inside a
                        // character.
                        size_t n = std::min(Utf8Len(static_cast<unsigned char>(word[k])), word.size() - k);
                        std::string next = piece + std::string(word.substr(k, n));
                        // A piece takes its first character even if that alone is too wide;
                        // otherwise a tiny maxWidth would produce empty lines.
                        if (!piece.empty() && Measure(next, pixelSize).x > maxWidth) {
                            lines.push_back(piece);
                            piece = std::string(word.substr(k, n));
                        } else {
                            piece = std::move(next);
                        }
                        k += n;
                    }
                    // The remainder stays open for the next words. With 10-pixel characters and
                    // maxWidth 30, a 7-character word gives two full lines of 3, and its last
                    // character starts this one.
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
