/*
 * Adds a component to the scene that opens one service screen through the hub. Its Update waits
 * until the hub exists and has its save data, then starts the chosen screen once. After that only
 * the connectivity case has work left in Update: offering the notice and logging when it opens and
 * closes. The consent case runs as a coroutine on the hub, which waits for the ad service before
 * it decides whether a dialog is due.
 */
#include "ServiceScreenDemo.h"

#include "ads/AdService.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "frame/Data.h"
#include "frame/GameData.h"
#include "service/hub/NoConnectionWindow.h"
#include "service/hub/SystemService.h"

namespace {

constexpr int kToleranceSeconds = 3;

class ServiceScreenDemo final : public eng::Component {
public:
    std::string screen;

    void Update() override {
        // The hub is looked up again on each frame, so frames before it is ready simply pass.
        Zelto::HyperCasual::SystemService* hub = Data::game ? Data::game->system.get() : nullptr;
        if (!hub || !hub->saveData) return;
        eng::Engine& engine = this->engine();
        if (!_started) {
            _started = true;
            if (screen == "consent") {
                hub->StartCoroutine(CoConsent(hub));
            } else {
                hub->InitNoConnectionWindow(kToleranceSeconds);
            }
            return;
        }
        // The notice is offered as an interstitial occasion would offer it, once a second.
        if (screen == "connectivity" && hub->noConnectionWindow && !hub->noConnectionWindow->Visible() &&
            engine.time.unscaledTime() >= _nextOffer) {
            // Set before TryShow, so a refused offer also waits a full second: after one at 7.2 s
            // the next comes at 8.2 s or later. Unscaled time keeps the interval independent of
            // the time scale.
            _nextOffer = engine.time.unscaledTime() + 1.0;
            if (hub->noConnectionWindow->TryShow()) {
                std::string text = hub->noConnectionWindow->text ? hub->noConnectionWindow->text->text : "";
                for (char& c : text)
                    if (c == '\n') c = ' ';
                eng::Log::Info("[ServiceScreenDemo] connectivity notice opened: " + text);
            }
        }
        if (screen == "connectivity" && _wasVisible && hub->noConnectionWindow && !hub->noConnectionWindow->Visible())
            eng::Log::Info("[ServiceScreenDemo] connectivity notice closed");
        // Taken last, so the next Update can compare against it and log the closing once, on the
        // change from visible to hidden.
        _wasVisible = hub->noConnectionWindow && hub->noConnectionWindow->Visible();
    }

private:
    // The dialog is for a person the mediation SDK reports without consent in the GDPR region only,
    // so it waits for the ad service to have read that answer.
    static eng::Routine CoConsent(Zelto::HyperCasual::SystemService* hub) {
        Zelto::HyperCasual::AdService* ads = hub->adService.get();
        if (ads && !ads->ConsentChecked()) {
            eng::Log::Info("[ServiceScreenDemo] consent dialog: waiting for the ad mediation's consent state");
            while (hub->adService && !hub->adService->ConsentChecked()) co_yield nullptr;
            // Read again because the wait also ends when the ad service has gone away, and the
            // pointer taken before it may be stale.
            ads = hub->adService.get();
        }
        if (!ads) {
            eng::Log::Info("[ServiceScreenDemo] no consent dialog needed: no ad service");
            co_return;
        }
        if (!ads->NeedGdprDialog()) {
            eng::Log::Info("[ServiceScreenDemo] no consent dialog needed: the ad mediation reports consent given or "
                           "a region outside the GDPR");
            co_return;
        }
        eng::Log::Info("[ServiceScreenDemo] consent dialog shown");
        eng::Routine dialog = hub->CoShowGdprDialog();
        co_yield std::move(dialog);
        eng::Log::Info("[ServiceScreenDemo] consent dialog accepted; time scale " +
                       std::to_string(hub->engine().time.timeScale));
    }

    bool _started = false;
    bool _wasVisible = false;
    double _nextOffer = 0.0;
};

}  // namespace

void AddServiceScreenDemo(eng::Engine& engine, const std::string& screen) {
    auto* demo = engine.scene().CreateObject("ServiceScreenDemo")->AddComponent<ServiceScreenDemo>();
    // Must be set before the first Update that finds the hub ready, which picks the branch; a
    // value other than "consent" takes the connectivity setup.
    demo->screen = screen;
}
