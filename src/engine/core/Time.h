// Frame timing of one engine: scaled and unscaled frame delta, the fixed physics step, time scale,
// the cap on one frame's delta, and the frame counter. Advanced by the engine once per frame.
#pragma once
#include <cstdint>

namespace eng {

struct Time {
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;     // physics step length; a level may change it at run time
    float maximumDeltaTime = 1.0f / 3.0f;  // a frame's scaled delta never exceeds this
    int targetFrameRate = -1;

    // Scaled frame delta; inside fixed updates this reads the fixed step, as physics code expects.
    // A fixed step covers fixedDeltaTime of game (scaled) time, whatever the time scale.
    float deltaTime() const { return _inFixedStep ? fixedDeltaTime : _deltaTime; }
    float unscaledDeltaTime() const { return _unscaledDeltaTime; }
    float smoothDeltaTime() const { return _smoothDeltaTime; }
    double time() const { return _time; }                   // scaled seconds since start
    double unscaledTime() const { return _unscaledTime; }   // unscaled seconds since start
    double fixedTime() const { return _fixedTime; }
    int64_t frameCount() const { return _frameCount; }
    bool inFixedTimeStep() const { return _inFixedStep; }

    // Starts frame n+1 with `unscaled` seconds since the previous one.
    void BeginFrame(float unscaled) {
        if (unscaled < 0) unscaled = 0;
        _unscaledDeltaTime = unscaled;
        float scaled = unscaled > maximumDeltaTime ? maximumDeltaTime : unscaled;
        _deltaTime = scaled * timeScale;
        _smoothDeltaTime = _frameCount == 0 ? _deltaTime : _smoothDeltaTime * 0.8f + _deltaTime * 0.2f;
        _time += _deltaTime;
        _unscaledTime += unscaled;
        ++_frameCount;
    }
    void BeginFixedStep() { _inFixedStep = true; _fixedTime += fixedDeltaTime; }
    void EndFixedStep() { _inFixedStep = false; }

private:
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    float _smoothDeltaTime = 0.0f;
    double _time = 0.0;
    double _unscaledTime = 0.0;
    double _fixedTime = 0.0;
    int64_t _frameCount = 0;
    bool _inFixedStep = false;
};

}  // namespace eng
