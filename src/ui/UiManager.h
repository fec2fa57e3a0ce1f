// Owner of the game's screen UI on one overlay canvas: the header bar, the clear and fail screens,
// the touch cursor, the drag hint of the first levels, the root under which each level's HUD is
// created and the root for windows. It is the screens the level asks for. Under all of them it paints
// the banner's strip from the start, so the bottom of the screen looks the same before the banner
// arrives as under it.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "level/LevelScreens.h"

namespace eng {
class Canvas;
class SceneObject;
class Transform;
}  // namespace eng
class UiHeader;
class UiClearLevel;
class UiFailLevel;
class UiCursor;
class UiDragHint;
class LevelUi;

class UiManager final : public LevelScreens {
public:
    static constexpr const char* kBannerStripName = "BannerStrip";

    eng::Ref<eng::Canvas> canvas;
    eng::Ref<UiHeader> header;
    eng::Ref<eng::Transform> levelUiRoot;
    eng::Ref<UiClearLevel> clearLevel;
    eng::Ref<UiFailLevel> failLevel;
    eng::Ref<UiCursor> cursor;
    eng::Ref<UiDragHint> dragHint;
    eng::Ref<eng::Transform> windowRoot;

    void Initialize();
    void StartLevel();
    eng::SceneObject* HudRoot() const override;
    void SetHeader(const std::string& message) override;
    eng::Routine CoClearLevel() override;
    eng::Routine CoFailLevel() override;
    // Opens "LevelUi/UiSettingWindow" under the window root and destroys it once it has closed.
    eng::Routine CoSettingWindow() override;
    eng::Transform* HeaderBottom() const override;

private:
    // The strip's background as the first child of the canvas (once).
    static void AddBannerStrip(eng::SceneObject& canvasObject);
    // In balloon mode the HUD's buttons take the header bar's place.
    static void MoveHudButtonsUp(LevelUi& hud);
};
