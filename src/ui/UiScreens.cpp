/*
 * Switches each end screen's root on for a fixed time and off again, and drives the cursor's
 * marker from pointer events. Initialize comes first: it hides the screens, and for the cursor it
 * caches the RectTransform used to convert pointer positions. The end-screen coroutines are
 * yielded by their caller, while the cursor steps its own from Update.
 */
#include "ui/UiScreens.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/platform/InputState.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "frame/Data.h"
#include "frame/GameSound.h"
#include "level/LevelDebugKeys.h"
#include "service/ContentTexts.h"
#include "toolkit/Ease.h"

ENG_COMPONENT(UiClearLevel, "UiClearLevel") {
    r.Field("_root", &UiClearLevel::_root).Field("_defaultSprite", &UiClearLevel::_defaultSprite);
}
ENG_COMPONENT(UiFailLevel, "UiFailLevel") { r.Field("_root", &UiFailLevel::_root); }
ENG_COMPONENT(UiCursor, "UiCursor") {
    r.Field("_root", &UiCursor::_root)
        .Field("_pointerUpImage", &UiCursor::_pointerUpImage)
        .Field("_pointerDownImage", &UiCursor::_pointerDownImage)
        .Field("_pointerUpDuration", &UiCursor::_pointerUpDuration);
}

void UiClearLevel::Initialize() {
    if (_root) _root->SetActive(false);
    eng::SceneObject* screen = _root ? _root.get() : sceneObject();
    if (hasEngine()) ContentTexts::LocalizeTexts(engine(), *screen);
    eng::UiImage* image = screen->GetComponentInChildren<eng::UiImage>(true);
    if (!image) return;
    // Only these two spellings select _defaultSprite at scale 1.25. Any other value keeps the
    // sprite already on the image, at scale 1. The 120 units are added to the current position, so
    // each call raises the image further.
    if (Data::user.levelComplete == "Default" || Data::user.levelComplete == "default") {
        image->SetSprite(_defaultSprite);
        image->SetNativeSize();
        image->transform()->SetLocalScale({1.25f, 1.25f, 1.25f});
    } else {
        image->SetNativeSize();
        image->transform()->SetLocalScale({1, 1, 1});
        eng::Vector3 p = image->transform()->localPosition();
        image->transform()->SetLocalPosition({p.x, p.y + 120.0f, p.z});
    }
}

void UiClearLevel::StartLevel() {
    // Hides a screen left up by a CoClearLevel that did not run to its end, where it would have
    // switched the root off.
    if (_root) _root->SetActive(false);
}

eng::Routine UiClearLevel::CoClearLevel() {
    if (_root) _root->SetActive(true);
    GameSound::PlaySe("LevelClear", -15.0f);
    co_yield ManualCoroutine::CoWait(2.5f);
    if (_root) _root->SetActive(false);
}

void UiFailLevel::Initialize() {
    if (_root) _root->SetActive(false);
}

void UiFailLevel::StartLevel() {
    if (_root) _root->SetActive(false);
}

eng::Routine UiFailLevel::CoFailLevel() {
    if (_root) _root->SetActive(true);
    co_yield ManualCoroutine::CoWait(3.0f);
    if (_root) _root->SetActive(false);
}

void UiCursor::Initialize() {
    _rectTransform = GetComponent<eng::RectTransform>();
    if (_pointerUpImage) _pointerUpImage->SetEnabled(false);
    if (_pointerDownImage) _pointerDownImage->SetEnabled(false);
    // Update returns at once while the root is off, so this also stops the pointer handling
    // outside debug.
    if (!Data::game || !Data::game->debug) {
        if (_root) _root->SetActive(false);
    }
}

void UiCursor::Update() {
    if (!_root || !_root->activeInHierarchy()) return;
    if (_coroutine) _coroutine->MoveNext();
    if (Data::input.justPointerDown) _coroutine = std::make_unique<ManualCoroutine>(CoCursor(), true);
    // Handled after the press, so a press and release in the same frame leaves no coroutine and
    // both images off.
    if (Data::input.justPointerUp) {
        if (_pointerUpImage) _pointerUpImage->SetEnabled(false);
        if (_pointerDownImage) _pointerDownImage->SetEnabled(false);
        _coroutine.reset();
    }
}

void UiCursor::FollowPointer() {
    eng::InputState* in = eng::InputState::Of(engine());
    if (!in || !_rectTransform || !_root) return;
    eng::Vector2 local;
    if (_rectTransform->ScreenPointToLocalPoint(in->pointerPosition(), local))
        _root->transform()->SetLocalPosition({local.x, local.y, 0});
}

// Shows _pointerUpImage for _pointerUpDuration seconds while following the pointer, then
// _pointerDownImage. The last loop never ends by itself: Update drops the coroutine on release,
// and a new press replaces it.
eng::Routine UiCursor::CoCursor() {
    if (_pointerUpImage) _pointerUpImage->SetEnabled(true);
    // Built before the yield: GCC 12 mishandles temporaries that live across a co_yield.
    eng::Routine press = Ease::CoLerp(engine().time, _pointerUpDuration, [this](float) { FollowPointer(); }, true);
    co_yield std::move(press);
    if (_pointerUpImage) _pointerUpImage->SetEnabled(false);
    if (_pointerDownImage) _pointerDownImage->SetEnabled(true);
    while (true) {
        FollowPointer();
        co_yield nullptr;
    }
}
