/*
 * Keeps pixels in memory as tightly packed RGBA bytes and frees the renderer's copy of them.
 * Changes made through the setters raise the version, which is how an outdated upload is
 * recognised. Loading a PNG builds a texture of the right size first and then hands it the
 * converted pixels.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace eng {

GpuTexture::~GpuTexture() { Release(); }

void GpuTexture::Release() {
    // A renderer frees its textures when it goes; only free ours while it is still there.
    if (handle && !ownerAlive.expired()) SDL_DestroyTexture(static_cast<SDL_Texture*>(handle));
    handle = nullptr;
    owner = nullptr;
    ownerAlive.reset();
    // Texture versions start at 1, so 0 never matches and the next use has to upload again.
    version = 0;
}

// Sizes below 1 become 1, so the buffer is never empty and GetPixel's clamping always has a valid
// range.
Texture2D::Texture2D(int w, int h, Color fill) : _width(std::max(1, w)), _height(std::max(1, h)) {
    _rgba.resize(static_cast<size_t>(_width) * _height * 4);
    for (size_t i = 0; i < _rgba.size(); i += 4)
        for (int c = 0; c < 4; ++c) _rgba[i + c] = fill.Byte(c);
}

void Texture2D::SetPixel(int x, int y, Color c) {
    // Writes outside the image are ignored, whereas GetPixel returns the nearest edge pixel.
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    size_t i = (static_cast<size_t>(y) * _width + x) * 4;
    for (int k = 0; k < 4; ++k) _rgba[i + k] = c.Byte(k);
    Touch();
}

Color Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    size_t i = (static_cast<size_t>(y) * _width + x) * 4;
    return Color::FromBytes(_rgba[i], _rgba[i + 1], _rgba[i + 2], _rgba[i + 3]);
}

void Texture2D::SetPixels(std::vector<uint8_t> rgba) {
    // A buffer of the wrong size is dropped without a version change, since the pixel index
    // arithmetic relies on exactly w * h * 4 bytes.
    if (rgba.size() != _rgba.size()) return;
    _rgba = std::move(rgba);
    Touch();
}

void Texture2D::SwapPixels(std::vector<uint8_t>& rgba) {
    if (rgba.size() != _rgba.size()) return;
    // The caller gets the old pixels back in `rgba`, ready to be overwritten for the next frame.
    _rgba.swap(rgba);
    Touch();
}

Result<std::shared_ptr<Texture2D>> Texture2D::LoadPng(const std::string& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded)
        return Status::Fail("cannot read image \"" + file + "\": " + IMG_GetError());
    // Converting to RGBA32 gives the byte order R, G, B, A on any machine, whatever format the
    // file had.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba)
        return Status::Fail("cannot convert image \"" + file + "\": " + SDL_GetError());
    auto tex = std::make_shared<Texture2D>(rgba->w, rgba->h);
    std::vector<uint8_t> px(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be larger than w * 4; the padding must not
    // end up in the packed buffer.
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4, px.data() + static_cast<size_t>(y) * rgba->w * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    tex->SetPixels(std::move(px));
    return tex;
}

std::shared_ptr<Texture2D> Texture2D::Placeholder() {
    // Held weakly, so all current users share one checker and it is freed with the last of them.
    static std::weak_ptr<Texture2D> shared;
    if (auto t = shared.lock()) return t;
    auto t = std::make_shared<Texture2D>(8, 8);
    t->filterMode = FilterMode::Point;
    // Squares are 2 x 2 pixels: (0, 0) gives 0 and is black, (2, 0) gives 1 and is magenta.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            t->SetPixel(x, y, ((x / 2 + y / 2) % 2) ? Color(1, 0, 1, 1) : Color(0, 0, 0, 1));
    shared = t;
    return t;
}

}  // namespace eng
