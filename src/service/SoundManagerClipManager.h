// Zelto::SoundManager::ClipManager: the sound manager's clip cache. Clips are found by name, loaded
// from `rootPath` + name in the engine's background loader, ranked most recently used first, and
// evicted from the least recently used end while there are more than `cacheSize` of them — never
// one that a channel holds or that is still loading.
#pragma once
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "service/SoundManager.h"

namespace eng {
class Engine;
}

namespace Zelto {

class SoundManager::ClipManager {
public:
    // `rootPath` gets a "/" appended when it is not empty. `engine` (may be null: nothing loads)
    // gives the audio loader and the resources that unload the clips.
    ClipManager(std::string rootPath, int cacheSize, eng::Engine* engine);
    ~ClipManager();
    ClipManager(const ClipManager&) = delete;
    ClipManager& operator=(const ClipManager&) = delete;

    std::map<std::string, std::shared_ptr<SoundManager::Clip>, std::less<>> clips;
    std::list<SoundManager::Clip*> rankedClips;  // most recently used first
    int cacheSize;
    std::string rootPath;

    int Count() const { return static_cast<int>(clips.size()); }

    // The cached clip (now the most recently used), or a new one whose load has started.
    std::shared_ptr<SoundManager::Clip> Load(std::string_view name, bool useNativeAudio = false);
    std::shared_ptr<SoundManager::Clip> Find(std::string_view name) const;
    void Unload(SoundManager::Clip& clip);
    // Releases one reference of the named clip and unloads it when nothing holds it any more.
    void TryUnload(std::string_view name);
    void UnloadUnused();
    bool IsLoading(std::string_view name) const;
    float GetClipLength(std::string_view name) const;
    void ManualUpdate(float deltaTime);
    void Dispose();

private:
    eng::Engine* _engine;
};

}  // namespace Zelto
