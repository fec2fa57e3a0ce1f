// eng::Audio: the engine's audio system. It owns the OpenAL output (a sound card, or the loopback
// device for headless runs and tests, which also stands in silently when there is no sound card),
// decodes clips on a background thread and completes those loads on the main thread at the start
// of each frame, and at the end of each frame mixes the loopback device for exactly the frame's
// unscaled time, so what is heard follows engine time even when frames run faster than real time.
//
//   engine.AddSystem<eng::Resources>(engine, root);
//   engine.AddSystem<eng::Audio>(engine);                          // loopback (headless, tests)
//   engine.AddSystem<eng::Audio>(engine, eng::AudioOptions{eng::AudioOutput::Device});
//   // from a component: its engine's audio; done a frame or more later
//   auto req = engine().GetSystem<eng::Audio>()->LoadAsync("Sounds/DragStart");
//
// Clips resolve through eng::Resources (cached there) when the engine has that system, else
// against `AudioOptions::contentRoot`.
#pragma once
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioLoadRequest.h"
#include "engine/core/Engine.h"

namespace eng {

class AudioClip;

struct AudioOptions {
    AudioOutput output = AudioOutput::Loopback;
    int frequency = 44100;
    // Used only when the engine has no Resources system; empty: the source tree's content/.
    std::string contentRoot;
};

class Audio final : public EngineSystem {
public:
    explicit Audio(Engine& engine, AudioOptions options = {});
    ~Audio() override;

    Engine& engine() const { return _engine; }

    // False only when OpenAL could not be started at all (then nothing plays, nothing fails).
    bool hasOutput() const { return _device != nullptr; }
    // Mixing into memory (headless, tests, or standing in for a missing sound card).
    bool isLoopback() const { return _device && _device->isLoopback(); }
    bool isSilent() const { return !_device || _device->isSilent(); }
    int frequency() const { return _device ? _device->frequency() : 0; }
    std::weak_ptr<AudioContextLife> life() const { return _device ? _device->life() : std::weak_ptr<AudioContextLife>{}; }

    // Starts loading the clip at resource path `path` (extension optional) in the background.
    std::shared_ptr<AudioLoadRequest> LoadAsync(std::string_view path);
    // Loads now, on the calling (main) thread; nullptr after logging why.
    std::shared_ptr<AudioClip> Load(std::string_view path);
    size_t pendingLoads() const;
    // Blocks until the loader thread is idle, then completes its loads (tests, benchmarks, loading
    // screens).
    void WaitForLoads();
    // Completes the loads the loader thread has finished (called at the start of every frame).
    void PollLoads();

    // Loopback: keep what is mixed (interleaved stereo floats) until taken.
    void SetCapture(bool capture);
    std::vector<float> TakeCapture();
    // Loopback: mixes `frames` frames now (the end of every frame does this by itself).
    void Render(int frames);

    int Order() const override { return -50; }
    void CollectEvents() override { PollLoads(); }
    void EndOfFrame() override;

    static constexpr const char* kExtensions[] = {".wav", ".ogg", ".flac"};

private:
    struct Job;
    struct Staging;
    void Worker();
    void Finish(Job& job);
    void EnsureResourceLoader();
    std::string BaseFileOf(std::string_view path) const;
    std::string ContentRoot() const;

    Engine& _engine;
    AudioOptions _options;
    std::unique_ptr<AudioDevice> _device;
    std::shared_ptr<Staging> _staging;  // decoded PCM waiting for the Resources loader

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<std::shared_ptr<Job>> _queue;
    std::vector<std::shared_ptr<Job>> _finished;
    bool _busy = false;
    bool _stop = false;
    std::thread _thread;

    std::vector<float> _scratch;
    std::vector<float> _capture;
    bool _capturing = false;
    double _renderDebt = 0.0;  // frames owed to the mixer (fractions carry over)
};

}  // namespace eng
