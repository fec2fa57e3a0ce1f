// The hub's resolution scaling: applying a target dpi and sample count to the renderer, and the
// quality step after each level.
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/render/RenderSystem.h"
#include "service/ResolutionChoice.h"
#include "service/hub/SystemService.h"

namespace Zelto::HyperCasual {

float SystemService::UpdateResolution(float dpi, int msaa) {
    ResolutionChoice c = ChooseResolution(physicalWidth, physicalHeight, physicalDpi, dpi, resolutionSettings.minVmin,
                                          resolutionSettings.urpAssets);
    renderScale = c.renderScale;
    eng::Log::Info("SetReso: physicalDpi=" + eng::NumberText::Shortest(physicalDpi) + " settingDpi=" + eng::NumberText::Shortest(dpi) +
                   " " + eng::NumberText::Shortest(static_cast<float>(physicalWidth)) + "x" +
                   eng::NumberText::Shortest(static_cast<float>(physicalHeight)) + " scale=" + eng::NumberText::Shortest(renderScale) +
                   " shadow=" + std::to_string(c.asset->mainLightShadowmapResolution) + " msaa=" + std::to_string(msaa) +
                   " index=" + std::to_string(c.assetIndex));
    c.asset->msaaSampleCount = UsableSampleCount(msaa);
    // The scale is carried by the screen's resolution; the pipeline then renders that at 1:1.
    c.asset->renderScale = 1.0f;
    if (eng::RenderSystem* render = hasEngine() ? eng::RenderSystem::Of(engine()) : nullptr) {
        render->SetResolution(c.width, c.height);
        render->SetPipeline(c.asset);
    }
    return c.reachedDpi;
}

void SystemService::TryChangeResolution(double avgFrameTime) {
    if (!saveData) return;
    if (!(avgFrameTime > 0) || !std::isfinite(avgFrameTime)) {
        eng::Log::Warning("TryChangeReso: no usable frame time (" + eng::NumberText::Shortest(avgFrameTime) + " ms); unchanged");
        return;
    }
    const double fps = 1000.0 / avgFrameTime;
    const float oldDpi = saveData->urpDpi;
    const int oldMsaa = saveData->msaa;
    // A stored count the renderer cannot use renders with one sample, so it steps from there.
    QualityStep next = NextQualityStep(fps, oldDpi, UsableSampleCount(oldMsaa), CurrentScreenDpi());
    eng::Log::Info("TryChangeReso: " + eng::NumberText::Fixed(fps, 2) + " dpi: " + eng::NumberText::Shortest(oldDpi) + " -> " +
                   eng::NumberText::Shortest(next.dpi) + " msaa: " + std::to_string(oldMsaa) + " -> " + std::to_string(next.msaa));
    if (next.dpi == oldDpi && next.msaa == oldMsaa) return;
    saveData->urpDpi = UpdateResolution(next.dpi, next.msaa);
    saveData->msaa = next.msaa;
    Save();
}

}  // namespace Zelto::HyperCasual
