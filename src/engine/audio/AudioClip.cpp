/*
 * Copies decoded 16-bit PCM into an OpenAL buffer and deletes that buffer along with the clip.
 * Both ends first lock the context's life token: without a live context Create returns nullptr,
 * and the destructor makes no OpenAL call.
 */
#include "engine/audio/AudioClip.h"

#include <AL/al.h>

#include "engine/audio/AudioDevice.h"

namespace eng {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, const DecodedAudio& pcm,
                                             std::weak_ptr<AudioContextLife> life) {
    auto l = life.lock();
    if (!l || pcm.channels < 1 || pcm.channels > 2 || pcm.frequency <= 0 || pcm.samples.empty()) return nullptr;
    l->MakeCurrent();
    std::shared_ptr<AudioClip> clip(new AudioClip());
    // Clears an error left by earlier calls, which the check after the upload would otherwise take
    // for its own.
    alGetError();
    alGenBuffers(1, &clip->_buffer);
    alBufferData(clip->_buffer, pcm.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.samples.data(),
                 static_cast<ALsizei>(pcm.samples.size() * sizeof(int16_t)), pcm.frequency);
    if (alGetError() != AL_NO_ERROR) {
        if (alIsBuffer(clip->_buffer)) alDeleteBuffers(1, &clip->_buffer);
        clip->_buffer = 0;
        return nullptr;
    }
    clip->_name = std::move(name);
    clip->_frequency = pcm.frequency;
    clip->_channels = pcm.channels;
    clip->_frames = pcm.frames();
    // Divided as doubles: 132300 stereo samples are 66150 frames, which at 44100 Hz last 1.5
    // seconds.
    clip->_length = static_cast<float>(static_cast<double>(clip->_frames) / pcm.frequency);
    clip->_life = std::move(life);
    return clip;
}

AudioClip::~AudioClip() {
    if (!_buffer) return;
    if (auto l = _life.lock()) {
        l->MakeCurrent();
        alDeleteBuffers(1, &_buffer);
    }
}

}  // namespace eng
