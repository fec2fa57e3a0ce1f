// A UI element that reports pointer events as one-frame flags the game polls, like the pointer
// input: a click, a press and a release in this frame, and whether it is held. The one-frame flags
// are cleared after every frame; enabling or disabling the component clears all four.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/ui/EventHandlers.h"

class UiButton : public eng::Component,
                 public eng::IPointerClickHandler,
                 public eng::IPointerDownHandler,
                 public eng::IPointerUpHandler {
public:
    bool justClicked = false;
    bool justPointerDown = false;
    bool justPointerUp = false;
    bool pointerDown = false;

    void SetActive(bool active) { SetEnabled(active); }

    void OnPointerClick(eng::PointerEventData& e) override;
    void OnPointerDown(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ClearAll();
    eng::Connection _endOfFrame;
};

// The HUD's retry and settings buttons; `_root` is what moves in balloon mode.
class LevelUiRetryButton final : public UiButton {
public:
    eng::Ref<eng::Transform> _root;
};
class LevelUiSettingButton final : public UiButton {
public:
    eng::Ref<eng::Transform> _root;
};
