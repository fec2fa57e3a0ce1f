/*
 * Smooths the frame times on every engine update, shown or hidden, and formats the figures only
 * while the text is enabled.
 */
#include "service/hub/FpsView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/NumberText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "service/hub/SystemService.h"

ENG_COMPONENT(Zelto::FpsView, "FpsView") {
    using F = Zelto::FpsView;
    r.Field("text", &F::text).Field("background", &F::background).Field("spikePower", &F::spikePower).Field("interpolation", &F::interpolation);
}

namespace Zelto {

void FpsView::Show(HyperCasual::SystemService* hub) {
    systemService = hub;
    if (text) text->SetEnabled(true);
    if (background) background->SetEnabled(true);
}

void FpsView::Hide() {
    if (text) text->SetEnabled(false);
    if (background) background->SetEnabled(false);
}

void FpsView::Step(float dt) {
    const float k = std::clamp(interpolation, 0.0f, 1.0f);
    // Moves 5% of the way to the new frame at the default interpolation. Both averages start at 0,
    // so early figures read high: one 1/60 s frame gives 1200 fps.
    frameTime += (dt - frameTime) * k;
    frameTimePowered += (std::pow(dt, spikePower) - frameTimePowered) * k;
}

float FpsView::AverageFps() const { return 1.0f / frameTime; }

// The root brings the powered average back to seconds. After steady 10 ms frames, a single 100 ms
// frame gives about 14.5 fps here but 69.0 in AverageFps, with the default settings.
float FpsView::SpikeFps() const { return 1.0f / std::pow(frameTimePowered, 1.0f / spikePower); }

std::string FpsView::Format() const {
    const HyperCasual::SystemService* hub = systemService.get();
    char buf[160];
    std::snprintf(buf, sizeof buf, "AVG: %.1f\nSPK: %.1f\n%dx%d dpi=%s", AverageFps(), SpikeFps(),
                  hub ? hub->ScreenWidth() : 0, hub ? hub->ScreenHeight() : 0,
                  eng::NumberText::Shortest(hub ? hub->ScreenDpi() : 0.0f).c_str());
    return buf;
}

void FpsView::Update() {
    if (!hasEngine()) return;
    Step(engine().time.unscaledDeltaTime());
    if (text && text->enabled()) text->SetText(Format());
}

}  // namespace Zelto
