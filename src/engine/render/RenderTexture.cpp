/*
 * Keeps a render texture at least 1 x 1 and, when its size really changes, releases the renderer's
 * image and marks the texture changed.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace eng {

RenderTexture::RenderTexture(int w, int h, int depthBits, RenderTextureFormat format)
    : _width(std::max(1, w)), _height(std::max(1, h)), _depth(depthBits), _format(format) {}

void RenderTexture::Resize(int w, int h) {
    w = std::max(1, w);
    h = std::max(1, h);
    if (w == _width && h == _height) return;
    _width = w;
    _height = h;
    gpu().Release();
    Touch();
}

}  // namespace eng
