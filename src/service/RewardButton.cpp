/*
 * Runs a rewarded-ad button whose look follows ad readiness and the pressed flag. ManualStart
 * stores the callback and the original colours, ManualUpdate refreshes the loading state and tint,
 * and OnPointerDown uses that state to accept or ignore a press.
 */
#include "service/RewardButton.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "service/SoundManager.h"

ENG_COMPONENT(Zelto::HyperCasual::RewardButton, "RewardButton") {
    using B = Zelto::HyperCasual::RewardButton;
    r.Field("soundName", &B::soundName)
        .Field("inactiveColorTint", &B::inactiveColorTint)
        .Field("baseImage", &B::baseImage)
        .Field("movieIcon", &B::movieIcon)
        .Field("loadingIcon", &B::loadingIcon)
        .Field("text", &B::text);
}

namespace Zelto::HyperCasual {

void RewardButton::ManualStart(std::function<void()> down, bool free, const std::string& textOverride,
                               Zelto::SoundManager* sounds) {
    onDown = std::move(down);
    soundManager = sounds;
    _pressed = false;
    if (free && movieIcon) movieIcon->sceneObject()->SetActive(false);
    if (!textOverride.empty() && text) text->SetText(textOverride);
    // The colours are taken from the images as they are now, so this must run before ManualUpdate
    // first tints them.
    if (movieIcon) originalMovieIconColor = movieIcon->color;
    if (baseImage) originalBaseColor = baseImage->color;
}

void RewardButton::ManualUpdate(bool rewardedReady, float deltaTime) {
    loading = !rewardedReady;
    if (loading || _pressed) {
        if (baseImage) baseImage->color = inactiveColorTint;
        if (movieIcon) movieIcon->color = inactiveColorTint;
        if (loadingIcon) {
            // The spinner stands for loading alone: a pressed button is tinted without it.
            loadingIcon->sceneObject()->SetActive(!_pressed);
            if (!_pressed) loadingIcon->transform()->Rotate({0.0f, 0.0f, 360.0f * deltaTime});
        }
    } else {
        if (baseImage) baseImage->color = originalBaseColor;
        if (movieIcon) movieIcon->color = originalMovieIconColor;
        if (loadingIcon) loadingIcon->sceneObject()->SetActive(false);
    }
}

void RewardButton::OnPointerDown(eng::PointerEventData&) {
    // `loading` is as fresh as the last ManualUpdate, which therefore has to keep running for
    // presses to follow ad readiness.
    if (_pressed || loading || !sceneObject()->activeInHierarchy()) return;
    if (soundManager && !soundName.empty()) soundManager->PlaySe(soundName);
    // The press does not set _pressed itself. Unless the owner calls SetPressed(true), the next
    // press fires the callback again.
    if (onDown) onDown();
}

}  // namespace Zelto::HyperCasual
