// Zelto::HyperCasual::GdprDialog: the consent dialog. While it is open the game's time stands still
// (when `stopTime`); the accept button ends it and the time scale comes back as it was. The hub
// creates it, records the consent with the ad mediation and destroys it (CoShowGdprDialog). Its
// texts follow the device language (ContentTexts) from the moment it is created.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"

namespace eng {
class Text;
class UiImage;
class Button;
}  // namespace eng

namespace Zelto::HyperCasual {

class GdprDialog : public eng::Component {
public:
    static constexpr const char* kTemplatePath = "Zelto/Prefabs/GdprDialog";
    static constexpr const char* kAppNamePlaceholder = "${APP_NAME}";

    bool stopTime = true;
    eng::Ref<eng::Text> messageText;
    eng::Ref<eng::UiImage> blackScreen;
    bool accepted = false;
    eng::Ref<eng::Button> acceptButton;
    eng::Ref<eng::Button> privacyPolicyButton;
    std::string privacyPolicyUrl = "https://springhand.example.com/privacy";

    void ShowBlackScreen();
    // Ends once accepted; the time scale is frozen meanwhile when `stopTime`.
    eng::Routine CoShow();
    void OnClickGdprAccept();
    void OnClickGdprPrivacyPolicy();

    void Awake() override;

private:
    // The text with every placeholder replaced by the platform's product name.
    std::string WithProductName(std::string text) const;

    std::vector<eng::Connection> _connections;
};

}  // namespace Zelto::HyperCasual
