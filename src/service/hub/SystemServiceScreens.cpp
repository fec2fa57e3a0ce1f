// The hub's screens: the hidden command and its two debug menus, the FPS view, the consent dialog,
// the connectivity notice and the store review in place of one interstitial.
#include <memory>
#include <string>

#include "engine/content/Prefab.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Scene.h"
#include "sdk/ReviewStore.h"
#include "service/FirebaseWrapper.h"
#include "service/HiddenCommand.h"
#include "service/hub/DebugMenuBase.h"
#include "service/hub/FpsView.h"
#include "service/hub/GdprDialog.h"
#include "service/hub/NoConnectionWindow.h"
#include "service/hub/StoreReview.h"
#include "service/hub/SystemService.h"

namespace Zelto::HyperCasual {

namespace {

// A clone of the template at `path` (from `res`) under `parent` and its root's T, or null (logged).
template <class T>
T* CloneTemplate(eng::Resources* res, const std::string& path, eng::SceneObject* parent, const char* where) {
    // A missing resource system or an empty path gives a null prefab, so it ends in the same
    // logged failure as a template that does not load.
    std::shared_ptr<eng::Prefab> prefab = res && !path.empty() ? res->Load<eng::Prefab>(path) : nullptr;
    // The component is looked for on the template itself, before cloning, so a wrong template
    // leaves no stray object in the scene.
    if (!prefab || !prefab->root().GetComponent<T>()) {
        eng::Log::Error(std::string("[SystemService.") + where + "] no template with its component at \"" + path + "\"");
        return nullptr;
    }
    // The clone goes into its parent's scene; the engine's scene is used only when there is no
    // parent. res cannot be null here, since the prefab came from it.
    eng::SceneObject* clone = parent ? prefab->Instantiate(*parent->scene(), parent) : prefab->Instantiate(res->engine().scene());
    return clone ? clone->GetComponent<T>() : nullptr;
}

}  // namespace

eng::Resources* SystemService::Resources() const {
    return hasEngine() ? engine().GetSystem<eng::Resources>() : nullptr;
}

// Called again, this replaces the onMatch callback, while the safe match is a signal whose
// connection is kept in _safeMatchConnection.
void SystemService::WireHiddenCommand() {
    if (!hiddenCommand) return;
    hiddenCommand->onMatch = [this] { ShowDebugMenu(); };
    _safeMatchConnection = hiddenCommand->onSafeMatch.Connect([this] { ShowSafeDebugMenu(); });
}

void SystemService::StepScreens() {
    if (noConnectionWindow && hasEngine()) noConnectionWindow->ManualUpdate(engine().time.deltaTime());
}

// slot refers to the hub's own debugMenu or safeDebugMenu, so the clone made on the first opening
// is kept and reused. ManualStart runs once per clone, before its first Show. If cloning fails the
// slot stays empty and the next call tries again.
eng::Ref<Zelto::DebugMenuBase> SystemService::OpenMenu(const eng::ResourcePath& path,
                                                      eng::Ref<Zelto::DebugMenuBase>& slot) {
    if (!slot) {
        slot = CloneTemplate<Zelto::DebugMenuBase>(Resources(), path.path, canvasTransform.get(), "ShowDebugMenu");
        if (slot) slot->ManualStart(this);
    }
    if (!slot) return slot;
    slot->Show();
    eng::Log::Info("[SystemService.ShowDebugMenu] " + slot->sceneObject()->name() + " shown");
    return slot;
}

void SystemService::ShowDebugMenu() { OpenMenu(debugMenuTemplate, debugMenu); }

void SystemService::ShowSafeDebugMenu() { OpenMenu(safeDebugMenuTemplate, safeDebugMenu); }

// Turning the view off hides it but keeps the clone for the next time. Turning it off before it
// was ever shown creates nothing.
void SystemService::SetEnableFpsView(bool enabled) {
    if (enabled) {
        if (!fpsView) fpsView = CloneTemplate<Zelto::FpsView>(Resources(), "Zelto/Prefabs/FpsView", canvasTransform.get(), "SetEnableFpsView");
        if (fpsView) fpsView->Show(this);
    } else if (fpsView) {
        fpsView->Hide();
    }
}

// The window is created once. Later calls put its animation back to the start and take the new
// tolerance, and ApplyAnimation makes the reset visible without waiting for a step.
void SystemService::InitNoConnectionWindow(int torrelanceSeconds) {
    if (!noConnectionWindow) noConnectionWindow = Zelto::NoConnectionWindow::Create(Resources(), canvasTransform.get());
    if (!noConnectionWindow) return;
    noConnectionWindow->animCurrent = 0.0f;
    noConnectionWindow->torrelanceSeconds = static_cast<float>(torrelanceSeconds);
    noConnectionWindow->ApplyAnimation();
}

// Ends at once when InitNoConnectionWindow has made no window; otherwise it finishes when the
// window's own routine does.
eng::Routine SystemService::CoTryShowNoConnection() {
    eng::Ref<Zelto::NoConnectionWindow> window = noConnectionWindow;
    if (!window) co_return;
    eng::Routine wait = window->CoTryShow();
    co_yield std::move(wait);
}

// The event, the flag and the save all come after the review routine has ended, so a routine
// dropped during the wait leaves the review unmarked.
eng::Routine SystemService::CoRequestStoreReview() {
    eng::Log::Info("StoreReview: " + eng::NumberText::Shortest(saveData->totalPlayTime) + " >= " +
                   std::to_string(reviewRequestTimeInSeconds));
    sdk::ReviewStore* store = hasEngine() ? engine().GetSystem<sdk::ReviewStore>() : nullptr;
    eng::Routine review = Zelto::StoreReview::CoRequestReview(store);
    co_yield std::move(review);
    if (firebase) firebase->AddEvent("ze_store_review");
    if (saveData) saveData->reviewRequested = true;
    Save();
}

// Shows the dialog, waits for it, and records consent. Without a template or a clone it ends
// before the wait, with no consent recorded and no event sent.
eng::Routine SystemService::CoShowGdprDialog() {
    eng::Resources* res = Resources();
    std::shared_ptr<eng::Prefab> prefab = res ? res->Load<eng::Prefab>(GdprDialog::kTemplatePath) : nullptr;
    if (!prefab || !prefab->root().GetComponent<GdprDialog>()) co_return;
    eng::SceneObject* parent = canvasTransform.get();
    eng::SceneObject* clone = parent ? prefab->Instantiate(*parent->scene(), parent) : prefab->Instantiate(res->engine().scene());
    eng::Ref<GdprDialog> dialog = clone ? clone->GetComponent<GdprDialog>() : nullptr;
    if (!dialog) co_return;
    // The screen is blacked out before the dialog's routine gets its first step.
    dialog->ShowBlackScreen();
    eng::Routine show = dialog->CoShow();
    co_yield std::move(show);
    // Tested again because the dialog may have gone away during the wait.
    if (dialog) dialog->sceneObject()->scene()->Destroy(dialog->sceneObject());
    // The end of the dialog's routine counts as acceptance; no answer is read from the dialog.
    if (setMediationConsent) setMediationConsent(true);
    else eng::Log::Warning("[SystemService.CoShowGdprDialog] no ad mediation to record the consent with");
    if (firebase) firebase->AddEvent("ze_gdpr_accept");
    // Read back from the mediation, so the log shows what it now holds, or False when there is
    // none to ask.
    bool consent = mediationConsent ? mediationConsent() : false;
    eng::Log::Info(std::string("Accept Gdpr: ") + (consent ? "True" : "False"));
}

void SystemService::OpenMediationDebugger() {
    if (mediationDebugger) mediationDebugger();
    else eng::Log::Warning("[SystemService.ShowMediationDebugger] no ad mediation to open the debugger of");
}

// Only raises the flag; no data is deleted here.
void SystemService::OnSaveDataDeleted() {
    _saveDataDeleted = true;
    eng::Log::Warning("[SystemService] saved data deleted: the hub's record is not written again in this run");
}

}  // namespace Zelto::HyperCasual
