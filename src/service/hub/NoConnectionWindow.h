// Zelto::NoConnectionWindow: the service layer's connectivity notice ("cannot load data, check the
// connection"). Stepped every frame by the hub once it has been set up, it counts how long the
// device has been offline; before an interstitial occasion TryShow opens it when that time is
// past the tolerance, and it closes by itself, with its shrinking and fading animation, once the
// network is back. The message follows the device language (Chinese, Japanese, else English).
#pragma once
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/SystemLanguage.h"

namespace eng {
class Platform;
class Resources;
class Text;
class UiImage;
}  // namespace eng

namespace Zelto {

class NoConnectionWindow : public eng::Component {
public:
    static constexpr const char* kTemplatePath = "Zelto/Prefabs/NoConnectionWindow";

    eng::Ref<eng::UiImage> blackScreen;
    eng::Ref<eng::UiImage> icon;
    eng::Ref<eng::SceneObject> frameTransform;
    eng::Ref<eng::Text> text;
    float animGoal = 0.0f;
    float animCurrent = 0.0f;
    float disconnection = 0.0f;
    float torrelanceSeconds = std::numeric_limits<float>::max();

    // A clone of the template (from `resources`) under `parent`, or null (logged) when the template
    // is missing.
    static NoConnectionWindow* Create(eng::Resources* resources, eng::SceneObject* parent);

    void ManualStart(int torrelanceSeconds);
    void ManualUpdate(float deltaTime);
    bool TryShow();
    // TryShow once, then waits while the window is visible.
    eng::Routine CoTryShow();
    void Show();
    void Hide();
    bool Visible() const { return frameTransform && frameTransform->activeSelf(); }
    void ApplyAnimation();

    static const char* MessageFor(eng::SystemLanguage language);

    // Skips to the first digit from `start`, reads the digits into `number` (none when there is no
    // digit) and consumes the character after them too. Returns the characters consumed. A number
    // too long for an int stops growing at the int's maximum.
    static int ExtractNumber(std::optional<int>& number, std::string_view text, int start);
    // Three such numbers from the beginning: "1.12.3" gives 1, 12, 3; "ver2.0" gives 2, 0, none.
    static void ExtractVersionNumber(std::optional<int>& major, std::optional<int>& minor,
                                     std::optional<int>& patch, std::string_view text);

private:
    eng::Platform* FindPlatform() const;
    bool Online() const;
};

}  // namespace Zelto
