// eng::RenderPipelineAsset: the frame's quality settings. `renderScale` sizes the world's render
// target relative to the screen (the world is drawn at that size and stretched to the screen);
// `msaaSampleCount` above 1 supersamples the world (drawn that many times larger on each axis, then
// filtered down); `mainLightShadowmapResolution` is the pixel size of the shadow map that shadow-
// casting renderers are drawn into (it also names the asset's quality tier).
#pragma once
#include <string>

#include "engine/content/Resource.h"

namespace eng {

class RenderPipelineAsset final : public Resource {
public:
    RenderPipelineAsset() = default;
    RenderPipelineAsset(std::string n, int shadowResolution, float scale = 1.0f, int samples = 1)
        : name(std::move(n)), renderScale(scale), msaaSampleCount(samples), mainLightShadowmapResolution(shadowResolution) {}

    std::string name = "Default";
    float renderScale = 1.0f;   // clamped to [0.1, 2] when used
    int msaaSampleCount = 1;    // 1, 2, 4 or 8; other values are treated as 1
    int mainLightShadowmapResolution = 2048;
};

}  // namespace eng
