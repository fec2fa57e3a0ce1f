/*
 * Builds the engine, keeps its systems sorted by Order() and drives one frame through its phases.
 * Systems live in two lists: _systems owns them in order of addition, and _ordered holds raw
 * pointers for the walks. ForSystems and EndWalk share the _walking depth, which tells AddSystem
 * when _ordered must not change.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"

namespace eng {

Engine::Engine(EngineOptions options)
    : random(options.seed),
      _options(options),
      _clock(options.headless ? std::unique_ptr<Clock>(new SimulatedClock(options.clockStartUtc))
                              : std::unique_ptr<Clock>(new RealClock())),
      _scheduler(*this),
      _scene(std::make_unique<Scene>(this)) {
}

Engine::~Engine() {
    // Components go first: their OnDestroy may still use the systems and the scene itself.
    _scene->Clear();
    _scene.reset();
    // The raw pointers go before their owners. The loop then destroys systems from the back, so
    // one added later goes before those added earlier.
    _ordered.clear();
    while (!_systems.empty()) _systems.pop_back();
}

void Engine::AddSystem(std::type_index type, std::unique_ptr<EngineSystem> sys) {
    EngineSystem* added = sys.get();
    _systems.emplace_back(type, std::move(sys));
    if (_walking > 0) {
        _addedDuringWalk.push_back(added);
        return;
    }
    _ordered.push_back(added);
    // The stable sort keeps systems of equal Order() in the order they were added.
    std::stable_sort(_ordered.begin(), _ordered.end(),
                     [](EngineSystem* a, EngineSystem* b) { return a->Order() < b->Order(); });
}

void Engine::EndWalk() {
    // Walks can nest, so only the outermost one, bringing the depth back to 0, merges the waiting
    // systems.
    if (--_walking > 0 || _addedDuringWalk.empty()) return;
    _ordered.insert(_ordered.end(), _addedDuringWalk.begin(), _addedDuringWalk.end());
    _addedDuringWalk.clear();
    std::stable_sort(_ordered.begin(), _ordered.end(),
                     [](EngineSystem* a, EngineSystem* b) { return a->Order() < b->Order(); });
}

void Engine::Frame() {
    if (_options.headless) {
        Frame(_options.frameStep);
        return;
    }
    double now = _clock->Realtime();
    // _lastRealtime starts at -1, so the first real-time frame has nothing to measure from and
    // uses frameStep.
    float delta = _lastRealtime < 0 ? _options.frameStep : static_cast<float>(now - _lastRealtime);
    _lastRealtime = now;
    Frame(delta);
}

void Engine::Frame(float unscaledDelta) {
    if (_options.headless) _clock->Advance(unscaledDelta);
    time.BeginFrame(unscaledDelta);

    ForSystems([](EngineSystem& s) { s.CollectEvents(); });

    // Physics: fixed steps for the scaled time that has built up, at most a few per frame so a
    // slow frame cannot spiral.
    _lastFixedSteps = 0;
    _fixedAccumulator += time.deltaTime();
    const float fdt = time.fixedDeltaTime;
    // With maximumDeltaTime 0.25 and fdt 0.125 this gives 2 + 1 = 3 steps. The 1e-4 floor prevents
    // a division by zero.
    const int maxSteps = std::max(1, static_cast<int>(time.maximumDeltaTime / std::max(fdt, 1e-4f)) + 1);
    // The 1e-7 tolerance lets a step run when rounding leaves the sum just short of fdt.
    while (fdt > 0 && _fixedAccumulator + 1e-7 >= fdt && _lastFixedSteps < maxSteps) {
        _fixedAccumulator -= fdt;
        ++_lastFixedSteps;
        time.BeginFixedStep();
        ForSystems([&](EngineSystem& s) { s.FixedStep(fdt); });
        _scene->RunFixedUpdates();
        ForSystems([](EngineSystem& s) { s.AfterFixedStep(); });
        _scheduler.ResumeFixedUpdate();
        time.EndFixedStep();
    }
    // At the cap, the backlog is cut to one step: 1.0 accumulated at fdt 0.125 with 3 steps leaves
    // 0.625, which becomes 0.125.
    if (_lastFixedSteps == maxSteps) _fixedAccumulator = std::min<double>(_fixedAccumulator, fdt);

    ForSystems([](EngineSystem& s) { s.UiEvents(); });

    _scene->RunStarts();
    _scene->RunUpdates();
    _scheduler.ResumeUpdate();

    _scene->RunLateUpdates();

    ForSystems([](EngineSystem& s) { s.Render(); });

    _scheduler.ResumeEndOfFrame();
    ForSystems([](EngineSystem& s) { s.EndOfFrame(); });
    _endOfFrame();
    _scene->FlushDestroys();
}

}  // namespace eng
