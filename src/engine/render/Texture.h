// eng::Texture: a picture the renderer can draw — an image loaded from a PNG (Texture2D) or a render
// target (RenderTexture). Pixels live in memory (Texture2D) and are uploaded to the renderer on first
// use; the uploaded copy is released with the texture or with the renderer, whichever goes first.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Resource.h"
#include "engine/core/Result.h"
#include "engine/math/Color.h"

namespace eng {

enum class FilterMode { Point, Bilinear };

// The renderer's copy of a texture. Opaque here: only the render backend reads and writes it.
struct GpuTexture {
    void* handle = nullptr;          // the backend's texture
    const void* owner = nullptr;     // the backend it belongs to
    std::weak_ptr<void> ownerAlive;  // empty once that backend is gone (its textures went with it)
    uint64_t version = 0;            // the texture version that was uploaded
    ~GpuTexture();
    void Release();
};

class Texture : public Resource {
public:
    ~Texture() override = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    FilterMode filterMode = FilterMode::Bilinear;
    // Changes whenever the pixels change, so the uploaded copy is refreshed.
    uint64_t version() const { return _version; }
    GpuTexture& gpu() { return _gpu; }

protected:
    void Touch() { ++_version; }

private:
    GpuTexture _gpu;
    uint64_t _version = 1;
};

// An image in memory, 8 bits per channel, rows from the top, bytes R, G, B, A.
class Texture2D final : public Texture {
public:
    Texture2D(int w, int h, Color fill = Color::white());
    int width() const override { return _width; }
    int height() const override { return _height; }
    const std::vector<uint8_t>& rgba() const { return _rgba; }
    // x from the left, y from the top.
    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
    void SetPixels(std::vector<uint8_t> rgba);  // w * h * 4 bytes
    // Exchanges the pixels with `rgba` (w * h * 4 bytes; otherwise nothing happens), so a texture
    // redrawn every frame reuses one spare buffer instead of allocating a new one.
    void SwapPixels(std::vector<uint8_t>& rgba);

    // Reads a PNG file; the failure names the file when it cannot be read.
    static Result<std::shared_ptr<Texture2D>> LoadPng(const std::string& file);
    // The image shown in place of a texture that could not be loaded: a magenta and black checker.
    static std::shared_ptr<Texture2D> Placeholder();

private:
    int _width, _height;
    std::vector<uint8_t> _rgba;
};

}  // namespace eng
