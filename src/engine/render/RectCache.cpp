/*
 * Turns rectangles that are drawn repeatedly in the same way into textures that need no further
 * scaling or tinting. Draw looks a request up by source, version, size and colour: the first
 * sighting only records it, the next one has Make build the pixels, and later ones copy the
 * result. EndFrame must run once per frame, as it clears the marks that Draw sets and drops
 * entries that went unmarked. Source textures are borrowed; only the made ones are destroyed here.
 */
#include "engine/render/RectCache.h"

#include <algorithm>

namespace eng {

RectCache::~RectCache() {
    for (Entry& e : _entries)
        if (e.made) SDL_DestroyTexture(e.made);
}

bool RectCache::Draw(SDL_Texture* texture, uint64_t version, const SDL_FRect& dst, SDL_Color color) {
    // The size SDL's software renderer draws a float rectangle at (it truncates).
    const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
    // A width of 0.9 truncates to 0 and is left to the caller, as are sides over 4096.
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return false;
    const bool tinted = color.r != 255 || color.g != 255 || color.b != 255 || color.a != 255;
    if (texture) {
        int tw = 0, th = 0;
        if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return false;
        if (!tinted && tw == w && th == h) return false;  // already the fast copy
    } else if (color.a == 255 || color.a == 0) {
        return false;  // an opaque fill is fast; an invisible one draws nothing
    }
    // The position is not part of the key, so a rectangle that moves keeps its texture. Red takes
    // the top byte: opaque red is 0xFF0000FF.
    const uint32_t key = uint32_t{color.r} << 24 | uint32_t{color.g} << 16 | uint32_t{color.b} << 8 | color.a;
    auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) {
        return e.source == texture && e.version == version && e.w == w && e.h == h && e.color == key;
    });
    if (it == _entries.end()) {
        // A new entry starts out marked as used, so it outlives this frame's EndFrame and can be
        // found in the next.
        _entries.push_back({texture, version, w, h, key});
        return false;
    }
    it->used = true;
    // If Make fails, `made` stays null, so the caller draws the rectangle and the next sighting
    // tries again.
    if (!it->made) it->made = Make(texture, w, h, color);
    if (!it->made) return false;
    return SDL_RenderCopyF(_renderer, it->made, nullptr, &dst) == 0;
}

SDL_Texture* RectCache::Make(SDL_Texture* source, int w, int h, SDL_Color color) {
    _pixels.assign(static_cast<size_t>(w) * h, 0u);
    if (source) {
        // Stretched as SDL would before tinting: copied unblended into a target of the final size.
        SDL_Texture* stretch = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!stretch) return nullptr;
        // The render target and the source's blend mode and tint are shared with other drawing, so
        // they are saved here and put back before any later return.
        SDL_Texture* prevTarget = SDL_GetRenderTarget(_renderer);
        SDL_BlendMode mode;
        Uint8 r, g, b, a;
        SDL_GetTextureBlendMode(source, &mode);
        SDL_GetTextureColorMod(source, &r, &g, &b);
        SDL_GetTextureAlphaMod(source, &a);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(source, 255, 255, 255);
        SDL_SetTextureAlphaMod(source, 255);
        SDL_SetRenderTarget(_renderer, stretch);
        // The pixels must be read while `stretch` is still the target.
        bool ok = SDL_RenderCopy(_renderer, source, nullptr, nullptr) == 0 &&
                  SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, _pixels.data(), w * 4) == 0;
        SDL_SetRenderTarget(_renderer, prevTarget);
        SDL_SetTextureBlendMode(source, mode);
        SDL_SetTextureColorMod(source, r, g, b);
        SDL_SetTextureAlphaMod(source, a);
        SDL_DestroyTexture(stretch);
        if (!ok) return nullptr;
        // Tinted as SDL tints: each channel times the colour's, over 255.
        for (uint32_t& p : _pixels) {
            // Integer division rounds down: alpha 200 under a colour alpha of 128 becomes 25600 /
            // 255 = 100.
            uint32_t pa = (p >> 24) * color.a / 255, pr = ((p >> 16) & 0xFF) * color.r / 255;
            uint32_t pg = ((p >> 8) & 0xFF) * color.g / 255, pb = (p & 0xFF) * color.b / 255;
            p = pa << 24 | pr << 16 | pg << 8 | pb;
        }
    } else {
        std::fill(_pixels.begin(), _pixels.end(),
                  uint32_t{color.a} << 24 | uint32_t{color.r} << 16 | uint32_t{color.g} << 8 | color.b);
    }
    SDL_Texture* made = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!made) return nullptr;
    SDL_UpdateTexture(made, nullptr, _pixels.data(), w * 4);
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    return made;
}

// Entries drawn since the last call lose their mark and stay; the others go together with their
// textures. An entry thus lasts until a whole frame passes without it.
void RectCache::EndFrame() {
    std::erase_if(_entries, [](Entry& e) {
        if (e.used) {
            e.used = false;
            return false;
        }
        if (e.made) SDL_DestroyTexture(e.made);
        return true;
    });
}

}  // namespace eng
