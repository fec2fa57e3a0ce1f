/*
 * Runs the game as nested routines: a start-up routine fills the shared data, then yields one
 * level routine after another without end. Update steps the outer routine and the input. Until the
 * `initialized` flag is set, an exception ends the run with a recorded reason; after that,
 * exceptions pass through to the caller. The service hub and the UI are optional and checked at
 * each use, while the level manager is required.
 */
#include "frame/flow/MainManager.h"

#include <clocale>
#include <locale>
#include <stdexcept>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "frame/Data.h"
#include "frame/flow/DebugManager.h"
#include "frame/ResourcesManager.h"
#include "frame/GameSound.h"
#include "frame/InputManager.h"
#include "frame/ResourcesUtil.h"
#include "level/Level.h"
#include "level/LevelManager.h"
#include "service/SoundManager.h"
#include "service/hub/SystemService.h"
#include "ui/UiManager.h"
#include "ui/UiNoConnectionWindow.h"

ENG_COMPONENT(MainManager, "MainManager") {
    r.Field("_input", &MainManager::_input)
        .Field("_level", &MainManager::_level)
        .Field("_ui", &MainManager::_ui)
        .Field("_system", &MainManager::_system)
        .Field("_resources", &MainManager::_resources)
        .Field("_debug", &MainManager::_debug);
}

// Keeps the first match, so a later MainManager in the scene does not replace it.
MainManager* MainManager::Find(eng::Scene& scene) {
    MainManager* found = nullptr;
    scene.ForEachComponent([&](eng::Component& c) {
        if (!found) found = dynamic_cast<MainManager*>(&c);
    });
    return found;
}

void MainManager::OnEnable() {
    engine().time.targetFrameRate = 60;
    // Numbers are written and read the "en-US" way everywhere: a point as decimal separator.
    std::setlocale(LC_NUMERIC, "C");
    // This covers C++ streams created from here on, while the call above covers C functions such
    // as printf and strtod.
    std::locale::global(std::locale::classic());
    // The debug-key handler belongs to development builds only; its presence also turns on the
    // touch cursor.
    eng::Platform* platform = engine().GetSystem<eng::Platform>();
    // A missing platform counts as a release build. This has to come before Initialize, which
    // copies `_debug` into the shared data where the level finds it.
    if (_debug && !(platform && platform->info().developmentBuild)) {
        _debug->SetEnabled(false);
        _debug = nullptr;
    }
    Initialize();
}

void MainManager::Initialize() {
    StepStartUp([this] { _coroutine = std::make_unique<ManualCoroutine>(CoInitialize(), true); });
}

void MainManager::Update() {
    if (!Data::game) return;
    // Input is updated ahead of the routine step, and not at all until start-up is done.
    if (Data::game->initialized && _input) _input->UpdateEvent();
    if (_coroutine) StepStartUp([this] { _coroutine->MoveNext(); });
}

// The flag is read before the step runs, so an exception thrown in the very step that sets it
// still counts as a failed start-up.
template <class F>
void MainManager::StepStartUp(F&& step) {
    if (Data::game && Data::game->initialized) {
        step();
        return;
    }
    // A failure before the first level (an unwritable data folder, broken settings) leaves nothing
    // to play: the run ends instead of waiting for ever.
    try {
        step();
    } catch (const std::exception& e) {
        FailStartUp(e.what());
        // With the routine gone, Update has nothing left to step.
        _coroutine.reset();
    }
}

// Only records the reason and asks the engine to quit. The caller must stop the routine itself, by
// returning from it or by resetting it.
void MainManager::FailStartUp(const std::string& why) {
    startupFailed = true;
    startupError = why;
    eng::Log::Error("[MainManager.CoInitialize] start-up failed: " + why);
    engine().Quit();
}

eng::Routine MainManager::CoInitialize() {
    eng::Log::Info("[MainManager.CoInitialize]");
    // If the component is enabled again, failures are caught as start-up failures once more.
    if (Data::game) Data::game->initialized = false;
    Data::Initialize(engine());
    GameData& game = *Data::game;
    game.mainCamera = eng::Camera::Main(engine().scene());
    game.level = _level;
    game.ui = _ui;
    game.resources = _resources;
    game.system = _system;
    game.debug = _debug;
    if (_system) _system->ManualStart(Data::abTest->items, [] { Data::abTest->OnAssign(); });
    Data::abTest->OnStart();
    Data::user.Save();
    // CoStartLevel uses `_level` without a check and relies on start-up ending here when it is
    // missing.
    if (!_level || !_level->Initialize()) {
        FailStartUp("no playable level list (see the log above)");
        co_return;
    }
    if (_ui) _ui->Initialize();
    co_yield nullptr;
    Data::game->initialized = true;
    while (true) co_yield CoStartLevel();
}

// Plays one level from build to follow-up. The shared data and the UI are started before the level
// manager, and `Data::level` is read only after the manager has had its chance to build.
eng::Routine MainManager::CoStartLevel() {
    eng::Log::Info("[GameManager.CoStartLevel] Level:" + std::to_string(Data::user.level));
    Data::StartLevel();
    if (_ui) _ui->StartLevel();
    _level->StartLevel();
    Level* level = Data::level.get();
    if (!level) {
        // Nothing was built (a broken template): wait a frame rather than spin within one step.
        eng::Log::Error("[MainManager.CoStartLevel] no level was built for level " + std::to_string(Data::user.level));
        co_yield nullptr;
        co_return;
    }
    ++levelsStarted;
    if (_system) _system->OnLevelStart(true);
    // The level may be destroyed while its routine runs. The Ref is tested after the wait, and no
    // result is counted if the level is gone.
    eng::Ref<Level> running(level);
    co_yield level->CoStartLevel();
    // Clear is tested before fail and fail before retry, in the same order as the level's own
    // loop. With both clear and retry set, the level counts as cleared, and only a clear is
    // reported to the hub as a level end.
    if (running && running->clearLevel) {
        ++levelsCleared;
        if (_system) _system->OnLevelEnd(true);
    } else if (running && running->failLevel) {
        ++levelsFailed;
    } else if (running && running->retryLevel) {
        ++levelsRetried;
    }
    GameSound::StopAllSe();
    // The ad slot is closed in the ad data even without a hub to show it. Returning here skips the
    // network check for this turn.
    if (Data::ad->IsShowInterstitial()) {
        if (_system) {
            co_yield _system->CoShowInterstitial();
            _system->OnInterstitialAdEnd();
        }
        Data::ad->OnInterstitialAdEnd();
        co_return;
    }
    if (Data::user.noConnection && UiNoConnectionWindow::HasError()) {
        eng::Log::Info("[MainManager.CoStartLevel] NoConnection");
        eng::SceneObject* parent = _ui && _ui->windowRoot ? _ui->windowRoot->sceneObject() : nullptr;
        eng::Ref<UiNoConnectionWindow> window = ResourcesUtil::Instantiate<UiNoConnectionWindow>(
            engine(), "LevelUi/UiNoConnectionWindow", parent);
        if (window) {
            co_yield window->CoOpen();
            // The window may have been destroyed while it was open, so it is tested again.
            if (window) engine().scene().Destroy(window->sceneObject());
        }
    }
}
