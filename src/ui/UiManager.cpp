#include "ui/UiManager.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "frame/ComponentExtension.h"
#include "frame/Data.h"
#include "level/Level.h"
#include "level/LevelGimmickHooks.h"
#include "ui/LevelUi.h"
#include "ui/UiHeader.h"
#include "ui/UiScreens.h"

ENG_COMPONENT(UiManager, "UiManager") {
    r.Field("canvas", &UiManager::canvas)
        .Field("header", &UiManager::header)
        .Field("levelUiRoot", &UiManager::levelUiRoot)
        .Field("clearLevel", &UiManager::clearLevel)
        .Field("failLevel", &UiManager::failLevel)
        .Field("cursor", &UiManager::cursor)
        .Field("windowRoot", &UiManager::windowRoot);
}

void UiManager::Initialize() {
    if (canvas) canvas->sceneObject()->SetActive(true);
    if (levelUiRoot) ComponentExtension::DestroyAllChildren(levelUiRoot.get());
    if (cursor) cursor->Initialize();
    if (clearLevel) clearLevel->Initialize();
    if (failLevel) failLevel->Initialize();
}

void UiManager::StartLevel() {
    if (levelUiRoot) ComponentExtension::DestroyAllChildren(levelUiRoot.get());
    if (clearLevel) clearLevel->StartLevel();
    if (failLevel) failLevel->StartLevel();
    if (windowRoot) ComponentExtension::DestroyAllChildren(windowRoot.get());
}

void UiManager::SetHeader(const std::string& message) {
    if (header) header->SetText(message);
    Level* level = Data::level.get();
    LevelBalloon* balloon = level ? level->sceneObject()->GetComponentInChildren<LevelBalloon>(true) : nullptr;
    if (level && level->balloonEnabled) {
        if (balloon) balloon->sceneObject()->SetActive(true);
        if (header) header->sceneObject()->SetActive(false);
        if (level->ui) {
            // With the bar gone the buttons move up to 128 units below the top edge. They are
            // anchored to the top, so the offset is their anchored y; as a local y (measured from
            // the parent's centre) it would drop them to the middle of the screen.
            for (eng::Transform* t : {level->ui->retryButton ? level->ui->retryButton->_root.get() : nullptr,
                                      level->ui->settingButton ? level->ui->settingButton->_root.get() : nullptr}) {
                if (!t) continue;
                if (auto* rt = t->sceneObject()->GetComponent<eng::RectTransform>()) {
                    rt->SetAnchoredPosition({rt->anchoredPosition.x, -128.0f});
                } else {
                    eng::Vector3 p = t->localPosition();
                    t->SetLocalPosition({p.x, -128.0f, p.z});
                }
            }
        }
    } else {
        if (balloon) balloon->sceneObject()->SetActive(false);
        // The header style "None" hides the bar in every level; the bar may be the header's own
        // object, which SetText has just switched off.
        if (header && Data::user.header != "None") header->sceneObject()->SetActive(true);
    }
}

eng::Routine UiManager::CoClearLevel() {
    if (clearLevel) co_yield clearLevel->CoClearLevel();
}

eng::Routine UiManager::CoFailLevel() {
    if (failLevel) co_yield failLevel->CoFailLevel();
}
