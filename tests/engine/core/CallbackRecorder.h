// Test component and engine system that write every callback they get into one shared trace, as
// "<object>.<callback>", so a test can compare the whole order of a frame with the documented one.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace coretest {

using Trace = std::vector<std::string>;

class CallbackRecorder : public eng::Component {
public:
    // Where every recorder writes; set by the test before objects are created.
    static inline Trace* sink = nullptr;
    // Optional hook run inside Update (after it is recorded).
    std::function<void(CallbackRecorder&)> onUpdate;

    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void Update() override {
        Record("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

    void Record(const std::string& what) {
        if (sink) sink->push_back(sceneObject()->name() + "." + what);
    }
};

class RecordingSystem : public eng::EngineSystem {
public:
    explicit RecordingSystem(Trace* trace) : _trace(trace) {}
    void CollectEvents() override { _trace->push_back("CollectEvents"); }
    void FixedStep(float) override { _trace->push_back("FixedStep"); }
    void AfterFixedStep() override { _trace->push_back("AfterFixedStep"); }
    void UiEvents() override { _trace->push_back("UiEvents"); }
    void Render() override { _trace->push_back("Render"); }
    void EndOfFrame() override { _trace->push_back("EndOfFrame"); }

private:
    Trace* _trace;
};

}  // namespace coretest
