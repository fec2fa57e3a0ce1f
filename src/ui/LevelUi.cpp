/*
 * Registers the HUD components with their content fields and fits a cloned HUD to the level about
 * to start: its place on the screen, its number and its button colours. StartLevel reads the
 * shared Data state.
 */
#include "ui/LevelUi.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "frame/Data.h"

ENG_COMPONENT(LevelUiLevelNumber, "LevelUiLevelNumber") { r.Field("text", &LevelUiLevelNumber::text); }
ENG_COMPONENT(LevelUiNumber, "LevelUiNumber") {}
ENG_COMPONENT(LevelUi, "LevelUi") {
    r.Field("root", &LevelUi::root)
        .Field("levelNumber", &LevelUi::levelNumber)
        .Field("retryButton", &LevelUi::retryButton)
        .Field("settingButton", &LevelUi::settingButton);
}

void LevelUi::StartLevel() {
    if (Data::game && Data::game->platformIOS && root) {
        eng::Platform* p = engine().GetSystem<eng::Platform>();
        // Without a platform system the device counts as no iPad. The position is set, not added,
        // so a repeated call doesn't push the HUD further down.
        if (!p || p->info().DeviceModel().find("iPad") == std::string::npos) root->transform()->SetLocalPosition({0, -80, 0});
    }
    if (levelNumber && levelNumber->text) levelNumber->text->SetText("Level " + std::to_string(Data::user.level));
    if (Data::user.skybox == "Sky_02") {
        // The casts give both buttons one element type, which the braced list needs.
        for (UiButton* b : {static_cast<UiButton*>(retryButton.get()), static_cast<UiButton*>(settingButton.get())}) {
            if (!b) continue;
            if (auto* img = b->sceneObject()->GetComponentInChildren<eng::UiImage>()) img->color = {0.5f, 0.5f, 0.5f, 1.0f};
        }
    }
}
