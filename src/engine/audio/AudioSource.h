// eng::AudioSource: a component that plays one AudioClip through an OpenAL source: linear volume
// 0..1, pitch, loop, play / stop / pause, play position and state. Sounds are not positioned (no
// distance or panning). Without an audio system the source is mute and reports that it is not
// playing.
//
// The public fields are the content values (set in prefabs); change them while playing through
// the setters, which also pass them to OpenAL. With `playOnAwake` and a `clipPath`, the clip loads
// in the background and starts when it is ready.
#pragma once
#include <memory>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

namespace eng {

class AudioClip;
class AudioLoadRequest;
struct AudioContextLife;

class AudioSource final : public Component {
public:
    ResourcePath clipPath;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = false;

    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return _clip; }
    // Stops the source if the clip changes.
    void SetClip(std::shared_ptr<AudioClip> clip);
    void SetVolume(float v);
    void SetPitch(float p);
    void SetLoop(bool l);

    // Starts the clip from the beginning (or resumes it when paused).
    void Play();
    void Stop();
    void Pause();
    void UnPause();

    // Playing now (a paused or ended source is not).
    bool isPlaying() const;
    bool isPaused() const;
    // Played and came to its end by itself (or was stopped) since the last Play.
    bool isFinished() const;
    // Play position in seconds of the clip.
    float time() const;
    void SetTime(float seconds);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool EnsureSource();
    void Release();

    unsigned int _source = 0;  // ALuint; 0 until first needed
    std::weak_ptr<AudioContextLife> _life;
    std::shared_ptr<AudioClip> _clip;
    std::shared_ptr<AudioLoadRequest> _pending;  // playOnAwake clip still loading
    bool _playedSilently = false;  // Play without an audio output: over at once
};

}  // namespace eng
