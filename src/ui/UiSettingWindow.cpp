/*
 * Runs the settings window as one coroutine: CoOpen finds the rows under "Root", shows the stored
 * settings in them, plays the pop-in and then polls each row's justClicked once a frame. A click
 * on a switch changes Data::user, saves it and pushes the new state back into the row, so the rows
 * keep no setting of their own. The credits row swaps two child objects and has the surrounding
 * layout follow its new height.
 */
#include "ui/UiSettingWindow.h"

#include "engine/platform/InputState.h"

#include "engine/core/Transform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "frame/Data.h"
#include "service/ContentTexts.h"
#include "service/SoundManager.h"
#include "service/hub/SystemService.h"
#include "toolkit/Ease.h"

ENG_COMPONENT(UiSettingSoundButton, "UiSettingSoundButton") {
    r.Field("_onSprite", &UiSettingSoundButton::_onSprite).Field("_offSprite", &UiSettingSoundButton::_offSprite);
}
ENG_COMPONENT(UiSettingVibrationButton, "UiSettingVibrationButton") {
    r.Field("_iconImage", &UiSettingVibrationButton::_iconImage)
        .Field("_text", &UiSettingVibrationButton::_text)
        .Field("_onSprite", &UiSettingVibrationButton::_onSprite)
        .Field("_offSprite", &UiSettingVibrationButton::_offSprite);
}
ENG_COMPONENT(UiSettingCreditButton, "UiSettingCreditButton") {}
ENG_COMPONENT(UiSettingWindow, "UiSettingWindow") {}

namespace {
template <class T>
T* ChildComponent(eng::SceneObject* o, const char* name) {
    // Null when either the object or the component is absent; the rows and CoOpen test for that at
    // each use.
    eng::SceneObject* c = o->Find(name);
    return c ? c->GetComponent<T>() : nullptr;
}
}  // namespace

// Has to run before SetIcon can show anything: this row looks up its icon and label by name, while
// the vibration row gets them as component fields.
void UiSettingSoundButton::OnOpen(bool soundEnabled) {
    _iconImage = ChildComponent<eng::UiImage>(sceneObject(), "Icon");
    _text = ChildComponent<eng::Text>(sceneObject(), "Text");
    SetIcon(soundEnabled);
}

void UiSettingSoundButton::SetIcon(bool soundEnabled) {
    if (_iconImage) _iconImage->SetSprite(soundEnabled ? _onSprite : _offSprite);
    if (_text) _text->SetText(soundEnabled ? "Sound: On" : "Sound: Off");
}

void UiSettingVibrationButton::SetIcon(bool vibrationEnabled) {
    if (_iconImage) _iconImage->SetSprite(vibrationEnabled ? _onSprite : _offSprite);
    if (_text) _text->SetText(vibrationEnabled ? "Vibration: On" : "Vibration: Off");
}

void UiSettingCreditButton::OnOpen() {
    _rectTransform = GetComponent<eng::RectTransform>();
    if (_rectTransform) _rectTransform->SetSize({800, 100});
    _buttonRoot = sceneObject()->Find("ButtonRoot");
    _creditRoot = sceneObject()->Find("CreditRoot");
    if (_buttonRoot) _buttonRoot->SetActive(true);
    if (_creditRoot) _creditRoot->SetActive(false);
    if (_creditRoot && hasEngine()) ContentTexts::LocalizeTexts(engine(), *_creditRoot);
}

// Sets the new height first, since the parent group and then the fitter are run by hand to work
// from it. Show, for example, passes 300 and true: the row grows from 100 to 300, _buttonRoot goes
// off and _creditRoot comes on.
void UiSettingCreditButton::Resize(float height, bool credits) {
    if (_rectTransform) _rectTransform->SetSize({800, height});
    if (auto* layout = sceneObject()->GetComponentInParent<eng::VerticalLayoutGroup>()) layout->SetLayoutVertical();
    if (auto* fitter = sceneObject()->GetComponentInParent<eng::ContentSizeFitter>()) fitter->SetLayoutVertical();
    if (_buttonRoot) _buttonRoot->SetActive(!credits);
    if (_creditRoot) _creditRoot->SetActive(credits);
}

void UiSettingCreditButton::Show() { Resize(300, true); }
void UiSettingCreditButton::Hide() { Resize(100, false); }

eng::Routine UiSettingWindow::CoOpen() {
    eng::SceneObject* root = sceneObject()->Find("Root");
    // Without a "Root" the routine ends at once, and UiManager::CoSettingWindow goes on to destroy
    // the window.
    if (!root) co_return;
    eng::Ref<UiButton> close = ChildComponent<UiButton>(root, "CloseButton");
    eng::Ref<UiSettingVibrationButton> vibration = root->GetComponentInChildren<UiSettingVibrationButton>(true);
    eng::Ref<UiSettingSoundButton> sound = root->GetComponentInChildren<UiSettingSoundButton>(true);
    eng::Ref<UiSettingCreditButton> credit = root->GetComponentInChildren<UiSettingCreditButton>(true);
    // Held as a Ref because the pop-in runs over several frames; the lambda tests it at each step
    // in case the object has gone.
    eng::Ref<eng::SceneObject> rootRef(root);
    if (vibration) vibration->SetIcon(Data::user.vibration);
    if (sound) sound->OnOpen(Data::user.sound);
    if (credit) credit->OnOpen();
    // Built before the yield: GCC 12 mishandles temporaries that live across a co_yield.
    eng::Routine popIn = Ease::CoOutBack(engine().time, 0.2f, [rootRef](float s) {
        if (rootRef) rootRef->transform()->SetLocalScale({s, s, s});
    }, true);
    // Clicks are not read until the pop-in has finished, because the polling loop starts after it.
    co_yield std::move(popIn);
    // Acted on only after the yield, so a switch clicked in the closing frame is still saved, and
    // the window stays for one more frame.
    bool closed = false;
    while (true) {
        if (close && close->justClicked) closed = true;
        // Escape closes the window as its close button does (and so asks nothing else).
        if (eng::InputState* in = eng::InputState::Of(engine()); in && in->UseKeyDown(eng::KeyCode::Escape))
            closed = true;
        if (vibration && vibration->justClicked) {
            Data::user.vibration = !Data::user.vibration;
            Data::user.Save();
            // Tested after the flip, so turning vibration on gives a sample of it and turning it
            // off does not.
            if (Data::user.vibration && Data::game && Data::game->system) Data::game->system->VibrateWeak();
            vibration->SetIcon(Data::user.vibration);
            if (credit) credit->Hide();
        }
        if (sound && sound->justClicked) {
            Data::user.sound = !Data::user.sound;
            Data::user.Save();
            sound->SetIcon(Data::user.sound);
            if (credit) credit->Hide();
        }
        // A further click leaves the credits unfolded; it is the two switches that fold them
        // again.
        if (credit && credit->justClicked) credit->Show();
        co_yield nullptr;
        if (closed) co_return;
    }
}
