// Zelto::HyperCasual::RewardButton: a button that plays a rewarded ad. While the ad is still loading
// (or the button has been pressed) it is tinted and ignores presses; while loading its spinner turns
// once a second. The owner sets `Pressed` (for example from `onDown`) and clears it with Reset.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"

namespace eng {
class Text;
class UiImage;
}  // namespace eng
namespace Zelto {
class SoundManager;
}

namespace Zelto::HyperCasual {

class RewardButton : public eng::Component, public eng::IPointerDownHandler, public eng::IPointerUpHandler {
public:
    std::string soundName;
    eng::Color inactiveColorTint{0.55f, 0.55f, 0.55f, 1.0f};
    eng::Ref<eng::UiImage> baseImage;
    eng::Ref<eng::UiImage> movieIcon;
    eng::Ref<eng::UiImage> loadingIcon;
    eng::Ref<eng::Text> text;
    bool loading = false;
    std::function<void()> onDown;
    eng::Color originalMovieIconColor = eng::Color::white();
    eng::Color originalBaseColor = eng::Color::white();
    eng::Ref<Zelto::SoundManager> soundManager;

    bool Pressed() const { return _pressed; }
    void SetPressed(bool pressed) { _pressed = pressed; }

    void ManualStart(std::function<void()> onDown, bool free, const std::string& textOverride,
                     Zelto::SoundManager* soundManager);
    void ManualUpdate(bool rewardedReady, float deltaTime);
    void Reset() { _pressed = false; }

    void OnPointerDown(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData&) override {}

private:
    bool _pressed = false;
};

}  // namespace Zelto::HyperCasual
