// eng::RenderTexture: a texture that a camera draws into (its target) and that materials can show,
// e.g. the water camera's image. Its pixels exist only in the renderer; RenderSystem::ReadPixels
// reads them back.
#pragma once
#include "engine/render/Texture.h"

namespace eng {

enum class RenderTextureFormat { ARGB32 };

class RenderTexture final : public Texture {
public:
    RenderTexture(int w, int h, int depthBits = 16, RenderTextureFormat format = RenderTextureFormat::ARGB32);
    int width() const override { return _width; }
    int height() const override { return _height; }
    int depth() const { return _depth; }
    RenderTextureFormat format() const { return _format; }
    // A new size drops the current image; the next camera draw recreates it.
    void Resize(int w, int h);

private:
    int _width, _height, _depth;
    RenderTextureFormat _format;
};

}  // namespace eng
