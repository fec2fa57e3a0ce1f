/*
 * Runs the consent dialog as a routine that waits for a flag set by a button. Awake localizes the
 * texts and connects the buttons, CoShow puts the product name into the message and polls
 * `accepted` once per frame, and OnClickGdprAccept sets that flag. The flag is never cleared here,
 * so another question needs a new dialog.
 */
#include "service/hub/GdprDialog.h"


#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "service/ContentTexts.h"

ENG_COMPONENT(Zelto::HyperCasual::GdprDialog, "GdprDialog") {
    using D = Zelto::HyperCasual::GdprDialog;
    r.Field("stopTime", &D::stopTime)
        .Field("messageText", &D::messageText)
        .Field("blackScreen", &D::blackScreen)
        .Field("acceptButton", &D::acceptButton)
        .Field("privacyPolicyButton", &D::privacyPolicyButton)
        .Field("privacyPolicyUrl", &D::privacyPolicyUrl);
}

namespace Zelto::HyperCasual {

void GdprDialog::Awake() {
    // Translated before CoShow fills in the product name: the table keys the message with its placeholder.
    if (hasEngine()) ContentTexts::LocalizeTexts(engine(), *sceneObject());
    if (blackScreen) blackScreen->SetEnabled(false);
    if (acceptButton) _connections.push_back(acceptButton->onClick.Connect([this] { OnClickGdprAccept(); }));
    if (privacyPolicyButton)
        _connections.push_back(privacyPolicyButton->onClick.Connect([this] { OnClickGdprPrivacyPolicy(); }));
}

std::string GdprDialog::WithProductName(std::string text) const {
    eng::Platform* p = hasEngine() ? engine().GetSystem<eng::Platform>() : nullptr;
    const std::string name = p ? p->info().productName : eng::PlatformInfo::kProductName;
    const std::string key = kAppNamePlaceholder;
    // The search resumes behind the inserted name, so a name that itself contains the placeholder
    // cannot loop forever. With the name "Blob", a placeholder at 0 is replaced and the search
    // goes on from 4.
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + name.size()))
        text.replace(at, key.size(), name);
    return text;
}

void GdprDialog::ShowBlackScreen() {
    if (blackScreen) blackScreen->SetEnabled(true);
}

eng::Routine GdprDialog::CoShow() {
    if (messageText) messageText->SetText(WithProductName(messageText->text));
    eng::Engine* engine = hasEngine() ? &this->engine() : nullptr;
    float original = engine ? engine->time.timeScale : 1.0f;
    // Restoring a scale of 0 would leave the game frozen after acceptance, so normal speed is used
    // instead.
    if (original == 0.0f) {
        eng::Log::Error("Original TimeScale is 0. is that OK?");
        original = 1.0f;
    }
    if (stopTime && engine) engine->time.timeScale = 0.0f;
    while (true) {
        if (accepted) {
            // The only place that restores the time scale, so the routine has to be run to its
            // end.
            if (stopTime && engine) engine->time.timeScale = original;
            co_return;
        }
        co_yield nullptr;
    }
}

void GdprDialog::OnClickGdprAccept() {
    eng::Log::Info("OnClickGdprAccept");
    accepted = true;
}

// Leaves `accepted` alone: reading the policy does not close the dialog.
void GdprDialog::OnClickGdprPrivacyPolicy() {
    eng::Log::Info("OnClickGdprPrivacyPolicy");
    if (eng::Platform* p = hasEngine() ? engine().GetSystem<eng::Platform>() : nullptr) p->OpenURL(privacyPolicyUrl);
}

}  // namespace Zelto::HyperCasual
