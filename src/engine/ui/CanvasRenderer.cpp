#include "engine/ui/CanvasRenderer.h"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/Transform.h"
#include "engine/platform/InputState.h"
#include "engine/render/RectCache.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/render/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPainter.h"

namespace eng {

// Rendered lines of text (white; tinted when drawn), keyed by font, pixel size and line. Lines are
// kept as textures of the render system, so their renderer copies live and die with it.
class TextCache {
public:
    struct Entry {
        std::shared_ptr<Texture2D> texture;
        int64_t lastUsed = 0;
    };
    Texture2D* Get(const Font& font, int size, const std::string& line, int64_t frame) {
        // Looked up by a view of the line: a hit copies no string.
        auto it = _entries.find(std::make_tuple(&font, size, std::string_view(line)));
        if (it == _entries.end())
            it = _entries.emplace(std::make_tuple(&font, size, line), Entry{Render(font, size, line), frame}).first;
        it->second.lastUsed = frame;
        return it->second.texture.get();
    }
    // Drops lines not drawn for `frames` frames (texts that changed or went away).
    void Trim(int64_t frame, int64_t frames) {
        std::erase_if(_entries, [&](const auto& kv) { return frame - kv.second.lastUsed > frames; });
    }

private:
    static std::shared_ptr<Texture2D> Render(const Font& font, int size, const std::string& line) {
        TTF_Font* face = font.For(line).Face(size);
        SDL_Surface* s = face ? TTF_RenderUTF8_Blended(face, line.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
        if (!s) return nullptr;
        // Bytes R, G, B, A in memory, as Texture2D keeps them.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!rgba) return nullptr;
        std::vector<uint8_t> pixels(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
        SDL_LockSurface(rgba);
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(rgba->w) * 4,
                        static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                        static_cast<size_t>(rgba->w) * 4);
        SDL_UnlockSurface(rgba);
        auto tex = std::make_shared<Texture2D>(rgba->w, rgba->h);
        tex->SetPixels(std::move(pixels));
        SDL_FreeSurface(rgba);
        return tex;
    }
    // Looked up by a string_view without building a string; compares field by field because
    // clang's libstdc++ tuple ordering does not mix string and string_view.
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            if (std::get<0>(a) != std::get<0>(b)) return std::less<const Font*>()(std::get<0>(a), std::get<0>(b));
            if (std::get<1>(a) != std::get<1>(b)) return std::get<1>(a) < std::get<1>(b);
            return std::string_view(std::get<2>(a)) < std::string_view(std::get<2>(b));
        }
    };
    std::map<std::tuple<const Font*, int, std::string>, Entry, KeyLess> _entries;
};

namespace {

SDL_Color ToSdl(Color c) { return SDL_Color{c.Byte(0), c.Byte(1), c.Byte(2), c.Byte(3)}; }

class SdlPainter final : public UiPainter {
public:
    SdlPainter(RenderContext& ctx, TextCache& cache, Vector2 screen, int64_t frame)
        : _ctx(ctx), _cache(cache), _frame(frame) {
        _sx = screen.x > 0 ? static_cast<float>(ctx.width) / screen.x : 1.0f;
        _sy = screen.y > 0 ? static_cast<float>(ctx.height) / screen.y : 1.0f;
    }

    // Screen point (origin bottom-left) to target pixels (origin top-left).
    SDL_FPoint ToTarget(Vector3 p) const { return {p.x * _sx, static_cast<float>(_ctx.height) - p.y * _sy}; }

    // `version` is the texture's (0: its pixels may change unseen, as a render target's do).
    void Quad(const Vector3 c[4], Color color, SDL_Texture* tex, uint64_t version) {
        // Corners run lower-left, upper-left, upper-right, lower-right; texture v runs downwards.
        SDL_Color col = ToSdl(color);
        SDL_Vertex v[4] = {{ToTarget(c[0]), col, {0, 1}},
                           {ToTarget(c[1]), col, {0, 0}},
                           {ToTarget(c[2]), col, {1, 0}},
                           {ToTarget(c[3]), col, {1, 1}}};
        const SDL_FPoint &ll = v[0].position, &ul = v[1].position, &ur = v[2].position, &lr = v[3].position;
        bool upright = ll.x == ul.x && ur.x == lr.x && ul.y == ur.y && ll.y == lr.y && ul.x < ur.x && ul.y < ll.y;
        RectCache* cache = _ctx.system ? _ctx.system->rectCache() : nullptr;
        if (cache && upright && (version != 0 || !tex)) {
            SDL_SetRenderDrawBlendMode(_ctx.renderer, SDL_BLENDMODE_BLEND);
            if (cache->Draw(tex, version, SDL_FRect{ul.x, ul.y, ur.x - ul.x, ll.y - ul.y}, col)) return;
        }
        // Split along the upper-left to lower-right diagonal: only then does SDL's software
        // renderer see an upright rectangle and copy or fill it instead of rasterising two
        // triangles pixel by pixel.
        static constexpr int idx[6] = {1, 2, 3, 1, 3, 0};
        if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawBlendMode(_ctx.renderer, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(_ctx.renderer, tex, v, 4, idx, 6);
    }

    void DrawImage(const UiImage& image, const Vector3 corners[4], Color color) override {
        std::shared_ptr<Texture> tex = image.texture();
        Vector3 c[4] = {corners[0], corners[1], corners[2], corners[3]};
        if (tex && image.preserveAspect && !image.spriteMissing() && tex->width() > 0 && tex->height() > 0) {
            float w = Vector3::Distance(c[0], c[3]), h = Vector3::Distance(c[0], c[1]);
            float want = static_cast<float>(tex->width()) / static_cast<float>(tex->height());
            if (w > 0 && h > 0) {
                float fx = 1, fy = 1;
                if (w / h > want) fx = want * h / w;
                else fy = w / (want * h);
                Vector3 center = (c[0] + c[2]) * 0.5f;
                Vector3 ax = (c[3] - c[0]) * 0.5f * fx, ay = (c[1] - c[0]) * 0.5f * fy;
                c[0] = center - ax - ay;
                c[1] = center - ax + ay;
                c[2] = center + ax + ay;
                c[3] = center + ax - ay;
            }
        }
        // The placeholder keeps its own colours: a tint could hide that something is missing.
        if (image.spriteMissing()) color = Color::white();
        SDL_Texture* t = tex ? _ctx.TextureOf(*tex) : nullptr;
        Quad(c, color, t, !tex ? 1 : dynamic_cast<Texture2D*>(tex.get()) ? tex->version() : 0);
    }

    void DrawText(const Text& text, const Vector3 corners[4], Color color) override {
        std::shared_ptr<Font> font = text.LoadedFont();
        SDL_FPoint a = ToTarget(corners[0]), b = ToTarget(corners[2]);
        SDL_FRect box{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
        if (!font) {
            Placeholder(box);
            return;
        }
        if (text.text.empty() || color.a <= 0) return;
        float scale = text.transform()->lossyScale().y * _sy;
        int px = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale));
        if (px < 1) return;
        const std::vector<std::string>& lines = text.Lines(px, box.w);
        float lh = font->LineHeight(px);
        float step = lh * text.lineSpacing;
        float blockH = lines.empty() ? 0 : lh + step * static_cast<float>(lines.size() - 1);
        float y = box.y + (box.h - blockH) * VerticalFraction(text.alignment);
        for (const std::string& line : lines) {
            if (!line.empty())
                if (Texture2D* tex = _cache.Get(*font, px, line, _frame)) {
                    if (SDL_Texture* t = _ctx.TextureOf(*tex)) {
                        float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
                        float x = std::round(box.x + (box.w - w) * HorizontalFraction(text.alignment));
                        float top = std::round(y);
                        // Target pixels back to screen points for the shared quad path.
                        auto P = [&](float tx, float ty) {
                            return Vector3{tx / _sx, (static_cast<float>(_ctx.height) - ty) / _sy, 0};
                        };
                        Vector3 c[4] = {P(x, top + h), P(x, top), P(x + w, top), P(x + w, top + h)};
                        Quad(c, color, t, tex->version());
                    }
                }
            y += step;
        }
    }

    // What a text without its font draws: a magenta frame with a cross, so the fault is seen.
    void Placeholder(const SDL_FRect& r) {
        SDL_SetRenderDrawBlendMode(_ctx.renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(_ctx.renderer, 255, 0, 255, 96);
        SDL_RenderFillRectF(_ctx.renderer, &r);
        SDL_SetRenderDrawColor(_ctx.renderer, 255, 0, 255, 255);
        SDL_RenderDrawRectF(_ctx.renderer, &r);
        SDL_RenderDrawLineF(_ctx.renderer, r.x, r.y, r.x + r.w, r.y + r.h);
        SDL_RenderDrawLineF(_ctx.renderer, r.x + r.w, r.y, r.x, r.y + r.h);
    }

private:
    RenderContext& _ctx;
    TextCache& _cache;
    int64_t _frame;
    float _sx = 1, _sy = 1;
};

}  // namespace

CanvasRenderer::CanvasRenderer(Engine& engine) : _engine(engine) {}

CanvasRenderer::~CanvasRenderer() = default;

void CanvasRenderer::Render() {
    if (_connected) return;
    RenderSystem* rs = RenderSystem::Of(_engine);
    if (!rs) return;
    _pass = rs->AddOverlayPass([this](RenderContext& ctx) { Draw(ctx); }, kOverlayOrder);
    _connected = true;
}

void CanvasRenderer::Draw(RenderContext& ctx) {
    if (!ctx.renderer) return;
    if (!_text) _text = std::make_unique<TextCache>();
    Vector2 screen = Canvas::ScreenSizeOf(_engine);
    SdlPainter painter(ctx, *_text, screen, _engine.frameCount());
    std::vector<Canvas*> canvases = std::move(_canvases);  // kept between frames, taken out while in use
    Canvas::ActiveIn(_engine.scene(), canvases);
    for (Canvas* c : canvases) {
        // Positions may have changed in this frame's updates; settle them before drawing.
        c->Layout(screen);
        c->Paint(painter);
    }
    _canvases = std::move(canvases);
    _text->Trim(_engine.frameCount(), 120);
    if (RectCache* cache = ctx.system ? ctx.system->rectCache() : nullptr) cache->EndFrame();
}

}  // namespace eng
