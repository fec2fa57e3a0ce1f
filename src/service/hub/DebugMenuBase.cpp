/*
 * Fills the tester's menu and passes its controls on to the hub. ManualStart connects the
 * controls, writes the group lines and leaves the menu hidden; Show then builds the version text,
 * while the resolution line is also refreshed from Update. The handlers work through
 * `systemService`, which ManualStart must set first, and each control, text and hub reference is
 * checked before use because a template may leave it out. Deleting saved data is the exception: it
 * works on the platform's preferences and data folder directly and informs the hub afterwards.
 */
#include "service/hub/DebugMenuBase.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "service/hub/SystemService.h"

ENG_COMPONENT(Zelto::DebugMenuBase, "DebugMenuBase") {
    using M = Zelto::DebugMenuBase;
    r.Field("visibleRoot", &M::visibleRoot)
        .Field("versionsText", &M::versionsText)
        .Field("resolutionText", &M::resolutionText)
        .Field("testGroupText", &M::testGroupText)
        .Field("fpsToggle", &M::fpsToggle)
        .Field("audioAdsTestToggle", &M::audioAdsTestToggle)
        .Field("odeeoECPMInput", &M::odeeoECPMInput)
        .Field("audiomobECPMInput", &M::audiomobECPMInput)
        .Field("mediationDebuggerButton", &M::mediationDebuggerButton)
        .Field("closeButton", &M::closeButton)
        .Field("deleteSaveDataButton", &M::deleteSaveDataButton);
}

namespace Zelto {

namespace {

// A plain text file of the content, read whole ("Zelto/buildVersion" reads Zelto/buildVersion.txt).
class TextResource final : public eng::Resource {
public:
    std::string text;
};

// Gives the text without its trailing line breaks, so "1.4.2\r\n" reads as "1.4.2" and adds no
// blank line to the menu. Without a resource system, or when the file is missing or unreadable,
// the result is empty and the menu shows a bare "build: ".
std::string BuildVersion(eng::Resources* res) {
    if (!res) return {};
    // The loader is registered on first use, and only if this resource system has none for the
    // type yet, so opening the menu again does not register it twice.
    if (!res->HasLoader<TextResource>())
        res->RegisterLoader<TextResource>({".txt"}, [](const eng::ResourceFile& f) -> std::shared_ptr<TextResource> {
            auto text = eng::Files::ReadText(f.file);
            if (!text) return nullptr;
            auto r = std::make_shared<TextResource>();
            r->text = std::move(*text);
            while (!r->text.empty() && (r->text.back() == '\n' || r->text.back() == '\r')) r->text.pop_back();
            return r;
        });
    if (!res->Exists<TextResource>(DebugMenuBase::kBuildVersionPath)) return {};
    auto r = res->Load<TextResource>(DebugMenuBase::kBuildVersionPath);
    return r ? r->text : std::string();
}

}  // namespace

// Meant to run once per menu: every call connects the handlers again. `hub` may be null, in which
// case the controls still respond but the hub actions do nothing.
void DebugMenuBase::ManualStart(HyperCasual::SystemService* hub) {
    systemService = hub;
    if (fpsToggle) {
        // The toggle is reset before its handler is connected, so the reset itself cannot reach
        // the hub as a tester's choice.
        fpsToggle->SetIsOn(false, false);
        _connections.push_back(fpsToggle->onValueChanged.Connect([this](bool on) { OnToggleFpsView(on); }));
    }
    if (audioAdsTestToggle) {
        audioAdsTestToggle->SetIsOn(false, false);
        _connections.push_back(audioAdsTestToggle->onValueChanged.Connect([this](bool on) { OnToggleAudioAdsTest(on); }));
    }
    if (mediationDebuggerButton)
        _connections.push_back(mediationDebuggerButton->onClick.Connect([this] { OnClickMediationDebugger(); }));
    if (closeButton) _connections.push_back(closeButton->onClick.Connect([this] { OnClickClose(); }));
    if (deleteSaveDataButton)
        _connections.push_back(deleteSaveDataButton->onClick.Connect([this] { OnClickDeleteSaveData(); }));
    // Written only here, so the groups must already be assigned when the menu is started; later
    // changes do not appear.
    if (testGroupText && hub) testGroupText->SetText(TestGroupLines(*hub));
    Hide();
}

std::string DebugMenuBase::TestGroupLines(const HyperCasual::SystemService& hub) {
    std::string out;
    // A group without a value still gets its line, so the number before the colon always matches
    // the group index.
    for (int i = 0; i < 6; ++i) out += std::to_string(i) + ": " + hub.GetTestGroupRawValue(i).value_or("") + "\n";
    return out;
}

std::string DebugMenuBase::ResolutionLine(const HyperCasual::SystemService& hub) {
    char buf[96];
    // The temporary string from Shortest lives until the end of this full expression, so its
    // c_str() stays valid during the call.
    std::snprintf(buf, sizeof buf, "%d x %d dpi=%s", hub.ScreenWidth(), hub.ScreenHeight(),
                  eng::NumberText::Shortest(hub.ScreenDpi()).c_str());
    return buf;
}

void DebugMenuBase::Show() {
    if (visibleRoot) visibleRoot->SetActive(true);
    if (versionsText) {
        versionsText->SetText("app: " + eng::PlatformInfo::ApplicationVersion() + "\nbuild: " + BuildVersion(hasEngine() ? engine().GetSystem<eng::Resources>() : nullptr) +
                              "\nengine: " + eng::PlatformInfo::EngineVersion() + "\n");
    }
    // Brings the line up to date at once instead of leaving an old size on screen until Update's
    // next refresh.
    RefreshResolution();
}

void DebugMenuBase::Hide() {
    if (visibleRoot) visibleRoot->SetActive(false);
}

void DebugMenuBase::RefreshResolution() {
    if (resolutionText && systemService) resolutionText->SetText(ResolutionLine(*systemService));
}

void DebugMenuBase::Update() {
    // Frames 0, 64, 128 and so on, about once a second at 60 fps; the text is not rebuilt every
    // frame.
    if (hasEngine() && engine().time.frameCount() % 64 == 0) RefreshResolution();
}

void DebugMenuBase::OnToggleFpsView(bool on) {
    if (systemService) systemService->SetEnableFpsView(on);
}

// " 1.5 " gives 1.5, while "1,5" and "1.5 usd" give 0 because characters are left over. A leading
// minus is accepted, so "-2" gives -2.
double DebugMenuBase::ParseEcpm(const std::string& text) {
    // Spaces around the number are what a player types by accident; anything else is not a number.
    std::string_view s = text;
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return 0.0;
    s = s.substr(first, s.find_last_not_of(' ') - first + 1);
    double v = 0.0;
    // from_chars ignores the locale, so the decimal separator is a point on every device. It also
    // accepts "inf" and "nan", which is why the result is tested for being finite as well.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return 0.0;
    return v;
}

// The inputs are read at the moment of the switch, so a number edited afterwards counts only from
// the next toggle. A missing input counts as 0.
void DebugMenuBase::OnToggleAudioAdsTest(bool on) {
    double odeeo = odeeoECPMInput ? ParseEcpm(odeeoECPMInput->text) : 0.0;
    double audiomob = audiomobECPMInput ? ParseEcpm(audiomobECPMInput->text) : 0.0;
    if (systemService) systemService->ToggleAudioAdsTest(on, odeeo, audiomob);
}

void DebugMenuBase::OnClickMediationDebugger() {
    if (systemService) systemService->OpenMediationDebugger();
    eng::Log::Info("Show MediationDebugger");
}

void DebugMenuBase::OnClickClose() { Hide(); }

void DebugMenuBase::OnClickDeleteSaveData() {
    eng::Platform* platform = hasEngine() ? engine().GetSystem<eng::Platform>() : nullptr;
    if (!platform) return;
    int n = DeleteSaveData(*platform);
    eng::Log::Info("[DebugMenuBase] saved data deleted (" + std::to_string(n) + " files)");
    // Told last, when the preferences and files have already been dealt with.
    if (systemService) systemService->OnSaveDataDeleted();
}

// The preferences go first, so they are cleared even when listing the folder fails.
int DebugMenuBase::DeleteSaveData(eng::Platform& platform) {
    platform.prefs().DeleteAll();
    platform.prefs().Flush();
    namespace fs = std::filesystem;
    int deleted = 0;
    try {
        const fs::path folder = platform.dataFolder().path();
        // The names are collected before anything is removed, because the standard does not
        // specify whether a directory iterator still reports entries deleted during the walk.
        std::vector<fs::path> files;
        for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
            // Only plain files: a link is removed itself, never what it points to outside.
            if (e.is_symlink() || e.is_regular_file()) files.push_back(e.path());
        }
        for (const fs::path& f : files) {
            fs::remove(f);
            ++deleted;
        }
    } catch (const std::exception& e) {
        eng::Log::Exception(e, "[DebugMenuBase.DeleteSaveData]");
    }
    return deleted;
}

}  // namespace Zelto
