#include "ui/UiManager.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "frame/ComponentExtension.h"
#include "frame/Data.h"
#include "frame/ResourcesUtil.h"
#include "level/Level.h"
#include "level/LevelGimmickHooks.h"
#include "sdk/BannerStrip.h"
#include "service/ContentTexts.h"
#include "ui/LevelUi.h"
#include "ui/UiDragHint.h"
#include "ui/UiHeader.h"
#include "ui/UiScreens.h"
#include "ui/UiSettingWindow.h"

ENG_COMPONENT(UiManager, "UiManager") {
    r.Field("canvas", &UiManager::canvas)
        .Field("header", &UiManager::header)
        .Field("levelUiRoot", &UiManager::levelUiRoot)
        .Field("clearLevel", &UiManager::clearLevel)
        .Field("failLevel", &UiManager::failLevel)
        .Field("cursor", &UiManager::cursor)
        .Field("dragHint", &UiManager::dragHint)
        .Field("windowRoot", &UiManager::windowRoot);
}

void UiManager::Initialize() {
    if (canvas) canvas->sceneObject()->SetActive(true);
    if (canvas) AddBannerStrip(*canvas->sceneObject());
    if (levelUiRoot) ComponentExtension::DestroyAllChildren(levelUiRoot.get());
    if (cursor) cursor->Initialize();
    if (dragHint) dragHint->Initialize();
    if (clearLevel) clearLevel->Initialize();
    if (failLevel) failLevel->Initialize();
}

void UiManager::AddBannerStrip(eng::SceneObject& canvasObject) {
    if (canvasObject.Find(kBannerStripName)) return;
    eng::SceneObject* strip = canvasObject.scene()->CreateObject(kBannerStripName, &canvasObject);
    strip->SetSiblingIndex(0);  // under everything else on the canvas
    auto* rt = strip->AddComponent<eng::RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0};
    rt->pivot = {0.5f, 0};
    rt->sizeDelta = {0, sdk::BannerStrip::kHeight};
    auto* image = strip->AddComponent<eng::UiImage>();
    image->color = sdk::BannerStrip::kBackground;
    image->raycastTarget = false;  // play near the bottom edge goes on, as under the banner
}

void UiManager::StartLevel() {
    if (levelUiRoot) ComponentExtension::DestroyAllChildren(levelUiRoot.get());
    if (clearLevel) clearLevel->StartLevel();
    if (failLevel) failLevel->StartLevel();
    if (windowRoot) ComponentExtension::DestroyAllChildren(windowRoot.get());
}

eng::SceneObject* UiManager::HudRoot() const { return levelUiRoot ? levelUiRoot->sceneObject() : nullptr; }

eng::Transform* UiManager::HeaderBottom() const { return header ? header->bottom.get() : nullptr; }

void UiManager::SetHeader(const std::string& message) {
    if (header) header->SetText(hasEngine() ? ContentTexts::Localize(engine(), message) : message);
    Level* level = Data::level.get();
    LevelBalloon* balloon = level ? level->sceneObject()->GetComponentInChildren<LevelBalloon>(true) : nullptr;
    if (level && level->balloonEnabled) {
        if (balloon) balloon->sceneObject()->SetActive(true);
        if (header) header->sceneObject()->SetActive(false);
        if (auto* hud = dynamic_cast<LevelUi*>(level->ui.get())) MoveHudButtonsUp(*hud);
    } else {
        if (balloon) balloon->sceneObject()->SetActive(false);
        // The header style "None" hides the bar in every level; the bar may be the header's own
        // object, which SetText has just switched off.
        if (header && Data::user.header != "None") header->sceneObject()->SetActive(true);
    }
}

void UiManager::MoveHudButtonsUp(LevelUi& hud) {
    // With the bar gone the buttons move up to 128 units below the top edge. They are anchored to
    // the top, so the offset is their anchored y; as a local y (measured from the parent's centre)
    // it would drop them to the middle of the screen.
    for (eng::Transform* t : {hud.retryButton ? hud.retryButton->_root.get() : nullptr,
                              hud.settingButton ? hud.settingButton->_root.get() : nullptr}) {
        if (!t) continue;
        if (auto* rt = t->sceneObject()->GetComponent<eng::RectTransform>()) {
            rt->SetAnchoredPosition({rt->anchoredPosition.x, -128.0f});
        } else {
            eng::Vector3 p = t->localPosition();
            t->SetLocalPosition({p.x, -128.0f, p.z});
        }
    }
}

eng::Routine UiManager::CoClearLevel() {
    if (clearLevel) co_yield clearLevel->CoClearLevel();
}

eng::Routine UiManager::CoFailLevel() {
    if (failLevel) co_yield failLevel->CoFailLevel();
}

eng::Routine UiManager::CoSettingWindow() {
    eng::Engine& engine = this->engine();
    eng::SceneObject* parent = windowRoot ? windowRoot->sceneObject() : nullptr;
    eng::Ref<UiSettingWindow> window =
        ResourcesUtil::Instantiate<UiSettingWindow>(engine, "LevelUi/UiSettingWindow", parent);
    if (!window) co_return;
    co_yield window->CoOpen();
    if (window) engine.scene().Destroy(window->sceneObject());
}
