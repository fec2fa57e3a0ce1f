#include "engine/render/GeometryBatch.h"

namespace eng {

void GeometryBatch::Flush() {
    if (!_indices.empty() && _renderer) {
        const SDL_BlendMode mode = _blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
        if (_texture) SDL_SetTextureBlendMode(_texture, mode);
        else SDL_SetRenderDrawBlendMode(_renderer, mode);
        SDL_RenderGeometry(_renderer, _texture, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                           static_cast<int>(_indices.size()));
        ++_drawCalls;
        _triangles += static_cast<int>(_indices.size() / 3);
    }
    _vertices.clear();
    _indices.clear();
}

}  // namespace eng
