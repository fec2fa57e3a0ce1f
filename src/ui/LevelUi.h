// A level's HUD, cloned for every level: the level number, a retry button and a settings button.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "level/LevelHud.h"
#include "ui/UiButton.h"

namespace eng {
class RectTransform;
class Text;
}  // namespace eng

class LevelUiLevelNumber final : public eng::Component {
public:
    eng::Ref<eng::Text> text;
};

// Marker, no behaviour.
class LevelUiNumber final : public eng::Component {};

class LevelUi final : public LevelHud {
public:
    eng::Ref<eng::RectTransform> root;
    eng::Ref<LevelUiLevelNumber> levelNumber;
    eng::Ref<LevelUiRetryButton> retryButton;
    eng::Ref<LevelUiSettingButton> settingButton;

    void StartLevel() override;
    bool RetryClicked() const override { return retryButton && retryButton->justClicked; }
    bool SettingClicked() const override { return settingButton && settingButton->justClicked; }
};
