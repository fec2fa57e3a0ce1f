/*
 * Turns the alpha of a droplet image into a coloured water texture on the CPU. Apply reads the
 * render texture back, looks up each pixel's alpha in a 256-entry colour table and swaps the bytes
 * into a texture kept between frames. BuildRamp refreshes that table when the ramp texture or its
 * version changes.
 */
#include "engine/render/WaterEffect.h"

#include <algorithm>
#include <cstring>

#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"

namespace eng {

namespace {
uint32_t Pack(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16) |
           (static_cast<uint32_t>(a) << 24);
}
}  // namespace

void WaterEffect::BuildRamp(const Material& m) {
    auto src = m.GetTexture("_RemapTex");
    uint64_t version = src ? src->version() : 0;
    // While _frame is -1 the table is built regardless: with no ramp, the null source and version
    // 0 would already match the initial members. Apply must therefore set _frame after this call.
    if (src == _rampSource && version == _rampVersion && _frame >= 0) return;
    _rampSource = src;
    _rampVersion = version;
    auto* ramp = dynamic_cast<Texture2D*>(src.get());
    for (int i = 0; i < 256; ++i) {
        Color c;
        if (ramp) {
            // Stretches 256 coverage steps over the ramp's width: at 64 pixels wide, 128 reads
            // column 32 and 255 reads column 63.
            int x = std::clamp(i * ramp->width() / 256, 0, ramp->width() - 1);
            c = ramp->GetPixel(x, ramp->height() / 2);
        } else {
            c = i >= 128 ? Color::white() : Color::clear();
        }
        _ramp[static_cast<size_t>(i)] = Pack(c.Byte(0), c.Byte(1), c.Byte(2), c.Byte(3));
    }
}

std::shared_ptr<Texture2D> WaterEffect::Apply(RenderSystem& system, const Material& m, int64_t frame) {
    auto water = std::dynamic_pointer_cast<RenderTexture>(m.GetTexture("_WaterTex"));
    if (!water) return nullptr;
    if (frame == _frame && _output) return _output;
    BuildRamp(m);
    _frame = frame;
    // Both buffers are kept between frames: a frame of water allocates nothing once sized.
    if (!system.ReadPixels(*water, _image) || _image.empty()) return nullptr;
    const Image& img = _image;
    if (!_output || _output->width() != img.width || _output->height() != img.height)
        _output = std::make_shared<Texture2D>(img.width, img.height, Color::clear());
    _pixels.resize(img.rgba.size());
    const size_t n = img.rgba.size() / 4;
    for (size_t i = 0; i < n; ++i) {
        uint32_t c = _ramp[img.rgba[i * 4 + 3]];
        std::memcpy(&_pixels[i * 4], &c, 4);
    }
    _output->SwapPixels(_pixels);
    return _output;
}

}  // namespace eng
