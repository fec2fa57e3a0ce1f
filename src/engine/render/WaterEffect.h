// eng::WaterEffect: the look of a material that carries "_WaterTex" (a camera's image of the water
// droplets) and optionally "_RemapTex" (a horizontal colour ramp). Each pixel's coverage in the
// droplet image — soft dots overlapping into blobs — picks the ramp colour at u = coverage, so
// overlapping droplets merge into one body of water with a lighter rim. Without a ramp, coverage
// above one half is opaque white. The sprite's and the material's colours tint the result as usual. The result is recomputed once per frame on the CPU
// (the software renderer has no shaders) and shown as an ordinary texture.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Image.h"

#include "engine/render/Texture.h"

namespace eng {

class Material;
class RenderSystem;

class WaterEffect {
public:
    // The water image for this frame, or nullptr when the material has no drawn "_WaterTex".
    std::shared_ptr<Texture2D> Apply(RenderSystem& system, const Material& material, int64_t frame);

private:
    void BuildRamp(const Material& material);

    std::shared_ptr<Texture2D> _output;
    Image _image;                  // the droplet image read back, reused
    std::vector<uint8_t> _pixels;  // the spare output buffer, swapped with _output's
    std::array<uint32_t, 256> _ramp{};  // RGBA bytes packed little-end first, by coverage
    std::shared_ptr<Texture> _rampSource;
    uint64_t _rampVersion = 0;
    int64_t _frame = -1;
};

}  // namespace eng
