// Zelto::SoundManager::Clip: one cached sound of the sound manager. Channels that play it hold a
// reference (counted, so the cache never evicts a clip in use); its background load is polled by
// the clip manager, and a failed load is remembered so later plays of the name do nothing.
#pragma once
#include <list>
#include <memory>
#include <string>

#include "service/SoundManager.h"

namespace eng {
class AudioClip;
class AudioLoadRequest;
class Resources;
}  // namespace eng

namespace Zelto {

class SoundManager::Clip {
public:
    // `resources` (may be null) unloads the sound once the clip is disposed.
    Clip(std::string name, std::shared_ptr<eng::AudioLoadRequest> request, eng::Resources* resources);
    ~Clip();

    int referenceCount = 0;
    std::shared_ptr<eng::AudioLoadRequest> loadRequest;

    const std::string& Name() const { return _name; }
    // The load error, or empty when there is none.
    const std::string& Exception() const { return _exception; }
    bool HasException() const { return !_exception.empty(); }
    const std::shared_ptr<eng::AudioClip>& AudioClip() const { return _audioClip; }
    std::list<Clip*>::iterator ListNode;

    bool Loading() const { return !_audioClip && _exception.empty(); }
    bool Referenced() const { return referenceCount > 0; }
    // Seconds at pitch 1; 0 while not loaded.
    float Length() const;

    void Refer() { ++referenceCount; }
    void Release() {
        if (referenceCount > 0) --referenceCount;
    }

    // Takes up a finished load. Returns true when the load failed just now (the caller logs it).
    bool ManualUpdate();
    // Lets go of the sound and asks the engine to unload it.
    void Dispose();

private:
    std::string _name;
    eng::Resources* _resources;
    std::string _exception;
    std::shared_ptr<eng::AudioClip> _audioClip;
};

}  // namespace Zelto
