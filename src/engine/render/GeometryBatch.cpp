/*
 * Sends queued triangles to SDL, and draws filled rectangles and texture copies that bypass the
 * queue. Both direct paths flush the queue first, so things appear in the order they were
 * requested. The draw call count covers all three paths, the triangle count only the queue.
 */
#include "engine/render/GeometryBatch.h"

namespace eng {

void GeometryBatch::Flush() {
    if (!_indices.empty() && _renderer) {
        const SDL_BlendMode mode = _blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
        // SDL_RenderGeometry blends by the texture's mode when there is one, else by the
        // renderer's draw mode.
        if (_texture) SDL_SetTextureBlendMode(_texture, mode);
        else SDL_SetRenderDrawBlendMode(_renderer, mode);
        SDL_RenderGeometry(_renderer, _texture, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                           static_cast<int>(_indices.size()));
        ++_drawCalls;
        _triangles += static_cast<int>(_indices.size() / 3);
    }
    // The queue is emptied even without a renderer, and vertex indices start again at 0, so
    // indices from before a flush must not be used after it.
    _vertices.clear();
    _indices.clear();
}

void GeometryBatch::FillRects(const std::vector<SDL_Rect>& rects, SDL_Color c) {
    if (rects.empty() || !_renderer) return;
    Flush();
    // As in Vertex, the override replaces the colour but keeps the caller's alpha.
    if (_override) c = {_overrideColor.r, _overrideColor.g, _overrideColor.b, c.a};
    SDL_SetRenderDrawBlendMode(_renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRects(_renderer, rects.data(), static_cast<int>(rects.size()));
    ++_drawCalls;
}

void GeometryBatch::CopyRect(SDL_Texture* texture, const SDL_FRect& dst, SDL_Color c, SDL_RendererFlip flip) {
    if (!texture || !_renderer) return;
    Flush();
    if (_override) c = {_overrideColor.r, _overrideColor.g, _overrideColor.b, c.a};
    Uint8 r, g, b, a;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_BlendMode mode;
    SDL_GetTextureBlendMode(texture, &mode);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_RenderCopyExF(_renderer, texture, nullptr, &dst, 0.0, nullptr, flip);
    SDL_SetTextureColorMod(texture, r, g, b);  // the texture is shared: leave it as it was
    SDL_SetTextureAlphaMod(texture, a);
    SDL_SetTextureBlendMode(texture, mode);
    ++_drawCalls;
}

}  // namespace eng
