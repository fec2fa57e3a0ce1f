// The one component the engine drives for the whole game: when enabled it fills the shared state,
// starts the service hub, prepares the level manager and the UI, then runs the endless level loop
// (build a level, run it until cleared, failed or retried, report it, fill an ad slot or wait for
// the network, go on) in one hand-stepped routine that it steps once per frame.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "frame/ManualCoroutine.h"

class InputManager;
class LevelManager;
class UiManager;
class ResourcesManager;
class DebugManager;
namespace Zelto::HyperCasual {
class SystemService;
}

class MainManager final : public eng::Component {
public:
    eng::Ref<InputManager> _input;
    eng::Ref<LevelManager> _level;
    eng::Ref<UiManager> _ui;
    eng::Ref<Zelto::HyperCasual::SystemService> _system;
    eng::Ref<ResourcesManager> _resources;
    eng::Ref<DebugManager> _debug;
    std::unique_ptr<ManualCoroutine> _coroutine;

    // Run counters for the exit summary (not saved).
    int levelsStarted = 0;
    int levelsCleared = 0;
    int levelsFailed = 0;
    int levelsRetried = 0;
    // Set when start-up cannot complete (no playable level list, a failed first save, broken
    // settings); the run then stops. `startupError` says why, in one line.
    bool startupFailed = false;
    std::string startupError;

    void OnEnable() override;
    void Update() override;

    void Initialize();
    eng::Routine CoInitialize();
    eng::Routine CoStartLevel();
    void FailStartUp(const std::string& why);

    // The main component of `scene`, or nullptr.
    static MainManager* Find(eng::Scene& scene);

private:
    template <class F>
    void StepStartUp(F&& step);
};
