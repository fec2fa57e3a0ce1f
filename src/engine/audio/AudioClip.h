// eng::AudioClip: a decoded sound held in an OpenAL buffer, shared by the sources that play it.
// Loaded by resource path ("Sounds/DragStart" reads content/Sounds/DragStart.wav, .ogg or .flac),
// either at once through eng::Resources or in the background through Audio::LoadAsync.
#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioDecoder.h"
#include "engine/content/Resource.h"

namespace eng {

struct AudioContextLife;

class AudioClip final : public Resource {
public:
    // Uploads `pcm` into a new buffer of the current audio context; nullptr when there is none.
    static std::shared_ptr<AudioClip> Create(std::string name, const DecodedAudio& pcm,
                                             std::weak_ptr<AudioContextLife> life);
    ~AudioClip() override;

    // The last component of the resource path ("DragStart").
    const std::string& name() const { return _name; }
    // Seconds at pitch 1.
    float length() const { return _length; }
    int frequency() const { return _frequency; }
    int channels() const { return _channels; }
    int64_t frames() const { return _frames; }
    unsigned int buffer() const { return _buffer; }  // ALuint

private:
    AudioClip() = default;
    std::string _name;
    float _length = 0.0f;
    int _frequency = 0;
    int _channels = 0;
    int64_t _frames = 0;
    unsigned int _buffer = 0;
    std::weak_ptr<AudioContextLife> _life;
};

}  // namespace eng
