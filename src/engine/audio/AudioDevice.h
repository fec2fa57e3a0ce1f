// eng::AudioDevice: the OpenAL Soft output (device plus context). Either the system's sound card or
// a loopback device (ALC_SOFT_loopback) that mixes only when asked, so headless runs and tests
// render audio in step with engine frames. When a sound card is asked for and none can be opened,
// the loopback device stands in and its output is thrown away: the game runs silently.
#pragma once
#include <memory>
#include <string>

namespace eng {

enum class AudioOutput { Device, Loopback };

// Alive as long as the OpenAL context is; buffers and sources hold it weakly so that a clip
// outliving the audio system does not touch a closed device.
struct AudioContextLife {
    void* context = nullptr;  // ALCcontext*
    void MakeCurrent() const;
};

class AudioDevice {
public:
    // nullptr only when OpenAL cannot even create a loopback device.
    static std::unique_ptr<AudioDevice> Open(AudioOutput output, int frequency);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool isLoopback() const { return _loopback; }
    // A loopback device standing in for a missing sound card.
    bool isSilent() const { return _silent; }
    int frequency() const { return _frequency; }
    const std::string& name() const { return _name; }
    void MakeCurrent() const;
    std::weak_ptr<AudioContextLife> life() const { return _life; }

    // Loopback only: mixes `frames` stereo frames of 32-bit float samples into `out`.
    void Render(float* out, int frames);

private:
    AudioDevice() = default;
    void* _device = nullptr;   // ALCdevice*
    void* _context = nullptr;  // ALCcontext*
    std::shared_ptr<AudioContextLife> _life;
    bool _loopback = false;
    bool _silent = false;
    int _frequency = 44100;
    std::string _name;
};

}  // namespace eng
