// The settings window: a sound switch, a vibration switch and a credits row that unfolds. Each
// switch flips the player's setting, saves the record at once and updates its icon and label.
#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/UiButton.h"

namespace eng {
class RectTransform;
class Text;
class UiImage;
}  // namespace eng

class UiSettingSoundButton final : public UiButton {
public:
    eng::ResourcePath _onSprite;
    eng::ResourcePath _offSprite;
    eng::Ref<eng::UiImage> _iconImage;
    eng::Ref<eng::Text> _text;

    void OnOpen(bool soundEnabled);
    void SetIcon(bool soundEnabled);
};

class UiSettingVibrationButton final : public UiButton {
public:
    eng::Ref<eng::UiImage> _iconImage;
    eng::Ref<eng::Text> _text;
    eng::ResourcePath _onSprite;
    eng::ResourcePath _offSprite;

    void OnOpen(bool vibrationEnabled) { SetIcon(vibrationEnabled); }
    void SetIcon(bool vibrationEnabled);
};

class UiSettingCreditButton final : public UiButton {
public:
    eng::Ref<eng::RectTransform> _rectTransform;
    eng::Ref<eng::SceneObject> _buttonRoot;
    eng::Ref<eng::SceneObject> _creditRoot;

    void OnOpen();
    void Show();
    void Hide();

private:
    void Resize(float height, bool credits);
};

class UiSettingWindow final : public eng::Component {
public:
    // The window's whole life: pop-in, then the rows every frame until the close button is clicked.
    eng::Routine CoOpen();
};
