/*
 * Pure functions without shared state: ChooseResolution derives a scale from two densities, raises
 * it until the short side is long enough, caps it, and picks a shadow map by the uncapped size,
 * while NextQualityStep changes either the dpi or the sample count, not both in one call.
 */
#include "service/ResolutionChoice.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/NumberText.h"

namespace Zelto::HyperCasual {

int ScaledPixels(int physical, float scale) {
    return static_cast<int>(std::ceil(static_cast<float>(physical) * scale));
}

ResolutionChoice ChooseResolution(int physicalWidth, int physicalHeight, float physicalDpi, float dpi, int minVmin,
                                  const std::vector<std::shared_ptr<eng::RenderPipelineAsset>>& assets) {
    const float w = static_cast<float>(physicalWidth);
    const float h = static_cast<float>(physicalHeight);
    // The diagonal cancels out: the scale is the ratio of the densities.
    float s = physicalDpi > 0 ? dpi / physicalDpi : 1.0f;
    float sw = s * w;
    float sh = s * h;
    const float vmin = static_cast<float>(minVmin);
    // For a 1000 x 2000 screen at 400 dpi, a target of 100 and a minimum of 500, s starts at 0.25
    // and the short side at 250; s then rises to 0.5, giving 500 x 1000.
    if (sw < sh) {
        if (sw < vmin && w > 0) {
            s = vmin / w;
            sw = vmin;
            sh = s * h;
        }
    } else if (sh < vmin && h > 0) {
        s = vmin / h;
        sh = vmin;
        sw = s * w;
    }

    ResolutionChoice c;
    // Only the scale is capped: a 400 x 800 screen with a minimum of 500 has s = 1.25, renders at
    // 400 x 800 and still asks for a map above 1000.
    c.renderScale = std::min(s, 1.0f);
    c.longestSide = std::max(sw, sh);
    c.width = ScaledPixels(physicalWidth, c.renderScale);
    c.height = ScaledPixels(physicalHeight, c.renderScale);
    c.reachedDpi = physicalDpi * c.renderScale;

    if (assets.empty()) throw std::runtime_error("解像度がありえない: " + eng::NumberText::Shortest(c.longestSide));
    int best = -1;
    for (size_t i = 0; i < assets.size(); ++i) {
        // The map must be strictly larger, so a side of 1024 is not covered by a 1024 map. Among
        // equal maps the first in the list wins.
        int res = assets[i]->mainLightShadowmapResolution;
        if (static_cast<float>(res) > c.longestSide &&
            (best < 0 || res < assets[static_cast<size_t>(best)]->mainLightShadowmapResolution))
            best = static_cast<int>(i);
    }
    if (best >= 0) {
        c.assetIndex = best;
        c.asset = assets[static_cast<size_t>(best)];
    } else {
        // Nothing covers the image: the largest map there is.
        c.asset = assets.front();
        for (auto& a : assets)
            if (a->mainLightShadowmapResolution > c.asset->mainLightShadowmapResolution) c.asset = a;
    }
    return c;
}

int UsableSampleCount(int msaa) { return msaa == 1 || msaa == 2 || msaa == 4 ? msaa : 1; }

QualityStep NextQualityStep(double fps, float urpDpi, int msaa, float screenDpi) {
    QualityStep next{urpDpi, msaa};
    // At a steady 30 fps, 4 samples become 2, then 1, and there it stops, as 30 is not below 24.
    if (fps > 55) {
        if (urpDpi >= screenDpi) {
            if (msaa == 1 || msaa == 2) next.msaa = msaa * 2;
        } else {
            next.dpi = urpDpi * 1.1f;
        }
    } else if (msaa == 4 || msaa == 2) {
        next.msaa = msaa / 2;
    } else if (fps < 24) {
        next.dpi = urpDpi * 0.9f;
    }
    return next;
}

}  // namespace Zelto::HyperCasual
