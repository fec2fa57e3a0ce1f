// The arithmetic of resolution scaling, apart from the renderer so it can be checked by hand: from
// the physical screen and a target dpi, the render scale, the rendered size and the pipeline asset
// whose shadow map covers the rendered image; and the one quality step taken after a level from
// its measured frame rate.
#pragma once
#include <memory>
#include <vector>

#include "engine/render/RenderPipelineAsset.h"

namespace Zelto::HyperCasual {

struct ResolutionChoice {
    float renderScale = 1.0f;   // at most 1
    int width = 0;              // rendered size: ceil(scale * physical)
    int height = 0;
    float longestSide = 0.0f;   // before the cap at 1: what the shadow map must exceed
    int assetIndex = -1;        // the chosen asset; -1 when the largest was taken as the fallback
    std::shared_ptr<eng::RenderPipelineAsset> asset;
    float reachedDpi = 0.0f;    // physicalDpi * renderScale
};

// The rendered length of `physical` pixels at `scale`: the plain ceiling of the float product. The
// renderer's size and the hub's ScreenWidth/ScreenHeight both come from here, so they agree.
int ScaledPixels(int physical, float scale);

// Fails (std::runtime_error) when `assets` is empty: resolution scaling cannot work without them.
ResolutionChoice ChooseResolution(int physicalWidth, int physicalHeight, float physicalDpi, float dpi, int minVmin,
                                  const std::vector<std::shared_ptr<eng::RenderPipelineAsset>>& assets);

// 1, 2 or 4: anything else renders with one sample.
int UsableSampleCount(int msaa);

struct QualityStep {
    float dpi;
    int msaa;
};
// One step after a level at `fps` frames per second: a fast level (above 55) first raises the dpi
// by 10 % up to `screenDpi`, then doubles the samples up to 4; a slow one first halves the samples,
// and once they are at 1 lowers the dpi by 10 % if it ran below 24.
QualityStep NextQualityStep(double fps, float urpDpi, int msaa, float screenDpi);

}  // namespace Zelto::HyperCasual
