/*
 * Reads single pixels from a packed four-byte-per-pixel buffer and writes the whole buffer to a
 * PNG through SDL_image, reporting failures as a Status.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

namespace eng {

Color32 Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    // Widening y first keeps the product out of int range limits; at width 540, pixel (2, 1)
    // starts at byte 2168.
    size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

Status Image::SavePng(const std::string& file) const {
    if (empty())
        return Status::Fail("nothing was rendered to write to \"" + file + "\"");
    // The surface borrows rgba's memory, so freeing it leaves the pixels with the Image.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                        width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s)
        return Status::Fail("cannot prepare \"" + file + "\": " + SDL_GetError());
    int rc = IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    if (rc != 0)
        return Status::Fail("cannot write \"" + file + "\": " + IMG_GetError());
    return Status::Ok();
}

}  // namespace eng
