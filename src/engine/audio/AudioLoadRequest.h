// eng::AudioLoadRequest: one background load of an audio clip (Audio::LoadAsync). The decode runs
// on the loader thread; the request only turns done on the main thread, in the audio system's
// poll at the start of a frame, so code that checks it sees one consistent answer per frame.
#pragma once
#include <memory>
#include <string>

namespace eng {

class AudioClip;

class AudioLoadRequest {
public:
    explicit AudioLoadRequest(std::string path) : _path(std::move(path)) {}

    const std::string& path() const { return _path; }
    bool isDone() const { return _done; }
    // The loaded clip; nullptr while loading and when the load failed.
    const std::shared_ptr<AudioClip>& asset() const { return _asset; }
    // When done without a clip: the kind of resource found at the path instead ("Texture2D"), or
    // empty when nothing usable was there.
    const std::string& assetTypeName() const { return _assetTypeName; }
    // When done without a clip: what went wrong, naming the path or file.
    const std::string& error() const { return _error; }

private:
    friend class Audio;
    std::string _path;
    bool _done = false;
    std::shared_ptr<AudioClip> _asset;
    std::string _assetTypeName;
    std::string _error;
};

}  // namespace eng
