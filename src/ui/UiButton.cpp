/*
 * Turns pointer events into flags that stay up until the engine's end-of-frame signal, so code
 * polling during the frame can see them. Handlers ignore events while the component is disabled.
 */
#include "ui/UiButton.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

ENG_COMPONENT(UiButton, "UiButton") {}
ENG_COMPONENT(LevelUiRetryButton, "LevelUiRetryButton") { r.Field("_root", &LevelUiRetryButton::_root); }
ENG_COMPONENT(LevelUiSettingButton, "LevelUiSettingButton") { r.Field("_root", &LevelUiSettingButton::_root); }

void UiButton::OnPointerClick(eng::PointerEventData&) {
    if (enabled()) justClicked = true;
}

void UiButton::OnPointerDown(eng::PointerEventData&) {
    if (!enabled()) return;
    justPointerDown = true;
    pointerDown = true;
}

void UiButton::OnPointerUp(eng::PointerEventData&) {
    if (!enabled()) return;
    justPointerUp = true;
    pointerDown = false;
}

// Drops pointerDown too: a release that arrives while disabled is ignored, so a held state would
// otherwise survive until the next press and release.
void UiButton::ClearAll() { justClicked = justPointerDown = justPointerUp = pointerDown = false; }

void UiButton::OnEnable() {
    ClearAll();
    _endOfFrame = engine().endOfFrame().Connect([this] {
        justClicked = false;
        justPointerDown = false;
        justPointerUp = false;
    });
}

void UiButton::OnDisable() {
    ClearAll();
    _endOfFrame.Disconnect();
}
