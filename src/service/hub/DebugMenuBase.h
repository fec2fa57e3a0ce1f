// Zelto::DebugMenuBase: a tester's menu, one component on each of the two menu templates (the full
// one and the reduced "safe" one, which simply leaves controls out). It shows the versions, the
// rendered resolution (refreshed every 64 frames) and the hub's A/B groups, and offers the FPS
// overlay, the audio-ad test mode, the ad mediation's debugger and deleting all saved data.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Signal.h"

namespace eng {
class Text;
class Toggle;
class InputField;
class Button;
class Platform;
}  // namespace eng
namespace Zelto::HyperCasual {
class SystemService;
}

namespace Zelto {

class DebugMenuBase : public eng::Component {
public:
    // The text resource holding the build's version (one line).
    static constexpr const char* kBuildVersionPath = "Zelto/buildVersion";

    eng::Ref<eng::SceneObject> visibleRoot;
    eng::Ref<eng::Text> versionsText;
    eng::Ref<eng::Text> resolutionText;
    eng::Ref<eng::Text> testGroupText;
    eng::Ref<eng::Toggle> fpsToggle;
    eng::Ref<eng::Toggle> audioAdsTestToggle;
    eng::Ref<eng::InputField> odeeoECPMInput;
    eng::Ref<eng::InputField> audiomobECPMInput;
    eng::Ref<eng::Button> mediationDebuggerButton;
    eng::Ref<eng::Button> closeButton;
    eng::Ref<eng::Button> deleteSaveDataButton;
    eng::Ref<HyperCasual::SystemService> systemService;

    void ManualStart(HyperCasual::SystemService* hub);
    void Show();
    void Hide();
    bool Visible() const { return visibleRoot && visibleRoot->activeSelf(); }

    void OnToggleFpsView(bool on);
    void OnToggleAudioAdsTest(bool on);
    void OnClickMediationDebugger();
    void OnClickClose();
    void OnClickDeleteSaveData();

    // Deletes every preference and flushes the store, then every file directly inside the data
    // folder (subfolders stay). A listing or deletion error is logged as an exception and ends
    // the deletion. Returns the number of files deleted.
    static int DeleteSaveData(eng::Platform& platform);
    // The hub's six group lines, "0: value\n" ... "5: \n".
    static std::string TestGroupLines(const HyperCasual::SystemService& hub);
    // "1080 x 1920 dpi=400"
    static std::string ResolutionLine(const HyperCasual::SystemService& hub);
    // A decimal number from a text input, spaces around it allowed; 0 when the text is empty, is not
    // wholly a number, or is not finite.
    static double ParseEcpm(const std::string& text);

    void Update() override;

private:
    void RefreshResolution();
    std::vector<eng::Connection> _connections;
};

}  // namespace Zelto
