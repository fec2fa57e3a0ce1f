#include "engine/audio/AudioDevice.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace eng {

void AudioContextLife::MakeCurrent() const {
    if (alcGetCurrentContext() != static_cast<ALCcontext*>(context))
        alcMakeContextCurrent(static_cast<ALCcontext*>(context));
}

namespace {
// Sounds are positioned nowhere: no distance attenuation, and linear output so that levels measured
// on the loopback device are exactly what the sources were given.
void SetUpContext() {
    alDistanceModel(AL_NONE);
    alListener3f(AL_POSITION, 0, 0, 0);
}

// The sound libraries print a dozen lines of their own to stderr when there is no sound card;
// the game says it in one line of its log instead, so their output is dropped while the device opens.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        _saved = ::dup(2);
        int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (_saved >= 0 && null >= 0) ::dup2(null, 2);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        if (_saved < 0) return;
        std::fflush(stderr);
        ::dup2(_saved, 2);
        ::close(_saved);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int _saved = -1;
};

ALCdevice* OpenLoopback(int frequency, ALCcontext*& context) {
    ALCdevice* dev = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!dev) return nullptr;
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                            ALC_FREQUENCY, frequency, ALC_HRTF_SOFT, ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE,
                            0};
    context = alcCreateContext(dev, attrs);
    if (!context) {
        alcCloseDevice(dev);
        return nullptr;
    }
    return dev;
}
}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(AudioOutput output, int frequency) {
    std::unique_ptr<AudioDevice> d(new AudioDevice());
    d->_frequency = frequency;
    ALCcontext* ctx = nullptr;
    ALCdevice* dev = nullptr;
    if (output == AudioOutput::Device) {
        {
            QuietStderr quiet;
            dev = alcOpenDevice(nullptr);
        }
        // OpenAL Soft's "No Output" backend is a sound card in name only.
        const ALCchar* n = dev ? alcGetString(dev, ALC_DEVICE_SPECIFIER) : nullptr;
        if (dev && n && std::string(n) == "No Output") {
            alcCloseDevice(dev);
            dev = nullptr;
        }
        if (dev) {
            const ALCint attrs[] = {ALC_FREQUENCY, frequency, 0};
            ctx = alcCreateContext(dev, attrs);
            if (!ctx) {
                alcCloseDevice(dev);
                dev = nullptr;
            } else {
                d->_name = n ? n : "";
            }
        }
        if (!dev) d->_silent = true;
    }
    if (!dev) {
        dev = OpenLoopback(frequency, ctx);
        if (!dev) return nullptr;
        d->_loopback = true;
        d->_name = "loopback";
    }
    d->_device = dev;
    d->_context = ctx;
    d->_life = std::make_shared<AudioContextLife>();
    d->_life->context = ctx;
    d->MakeCurrent();
    SetUpContext();
    return d;
}

AudioDevice::~AudioDevice() {
    _life.reset();
    if (alcGetCurrentContext() == static_cast<ALCcontext*>(_context)) alcMakeContextCurrent(nullptr);
    if (_context) alcDestroyContext(static_cast<ALCcontext*>(_context));
    if (_device) alcCloseDevice(static_cast<ALCdevice*>(_device));
}

void AudioDevice::MakeCurrent() const { _life->MakeCurrent(); }

void AudioDevice::Render(float* out, int frames) {
    if (!_loopback || frames <= 0) return;
    alcRenderSamplesSOFT(static_cast<ALCdevice*>(_device), out, frames);
}

}  // namespace eng
