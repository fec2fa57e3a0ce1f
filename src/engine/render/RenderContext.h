// eng::RenderContext: what a drawing pass gets from the renderer — the SDL renderer with the pass's
// target already bound, the target's pixel size and the screen dpi, and a way to get the renderer's
// copy of a texture. Overlay passes (the UI canvas) draw in screen pixels with the origin at the
// top-left of the target, as SDL does; flip y when working in bottom-left screen points.
#pragma once

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class RenderSystem;
class Texture;

struct RenderContext {
    SDL_Renderer* renderer = nullptr;
    int width = 0;   // target size in pixels
    int height = 0;
    float dpi = 0.0f;
    RenderSystem* system = nullptr;

    // The renderer's copy of `t` (uploaded or refreshed as needed), or nullptr.
    SDL_Texture* TextureOf(Texture& t) const;
};

}  // namespace eng
