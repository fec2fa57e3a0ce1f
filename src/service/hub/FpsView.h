// Zelto::FpsView: a frame-rate overlay for testers. Every frame it smooths the unscaled frame time
// and the frame time raised to `spikePower`; the text shows the average frames per second, a
// "spike" figure dominated by the slowest frames, and the rendered size and dpi.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
class UiImage;
}  // namespace eng
namespace Zelto::HyperCasual {
class SystemService;
}

namespace Zelto {

class FpsView : public eng::Component {
public:
    eng::Ref<eng::Text> text;
    // Drawn behind the text while it is shown (optional).
    eng::Ref<eng::UiImage> background;
    float spikePower = 8.0f;
    float interpolation = 0.05f;
    eng::Ref<HyperCasual::SystemService> systemService;
    float frameTime = 0.0f;
    float frameTimePowered = 0.0f;

    void Show(HyperCasual::SystemService* hub);
    void Hide();
    // One frame of `dt` unscaled seconds (Update does it with the engine's frame time).
    void Step(float dt);
    float AverageFps() const;
    float SpikeFps() const;
    // "AVG: 60.0\nSPK: 60.0\n1080x1920 dpi=400"
    std::string Format() const;

    void Update() override;
};

}  // namespace Zelto
