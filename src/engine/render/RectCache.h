// eng::RectCache: ready-made textures for upright rectangles the UI draws tinted, stretched or as a
// translucent plain colour, for SDL's software renderer. That renderer copies an untinted texture at
// its own size with a fast blend loop, but tints, stretches and fills translucent rectangles pixel
// by pixel through a slow general path. A rectangle drawn alike in two frames running gets a texture
// of its own at its final size and colour, copied 1:1 from then on; one not drawn in a frame is let
// go. Owned by the RenderSystem (its textures die before the renderer). Narrow header: brings SDL.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace eng {

class RectCache {
public:
    explicit RectCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~RectCache();
    RectCache(const RectCache&) = delete;
    RectCache& operator=(const RectCache&) = delete;

    // Draws `texture` (nullptr: the plain colour) over `dst` (target pixels), tinted by `color`, from
    // a ready-made texture; false when the caller is to draw it itself (the first sighting, or
    // nothing to gain). `version` tells apart the contents of one texture.
    bool Draw(SDL_Texture* texture, uint64_t version, const SDL_FRect& dst, SDL_Color color);
    // Lets go of what was not drawn since the last call.
    void EndFrame();
    size_t size() const { return _entries.size(); }

private:
    struct Entry {
        SDL_Texture* source;
        uint64_t version;
        int w, h;
        uint32_t color;
        SDL_Texture* made = nullptr;  // nullptr: seen once, made on the next sighting
        bool used = true;
    };
    SDL_Texture* Make(SDL_Texture* source, int w, int h, SDL_Color color);

    SDL_Renderer* _renderer;
    std::vector<Entry> _entries;
    std::vector<uint32_t> _pixels;  // scratch for making one
};

}  // namespace eng
