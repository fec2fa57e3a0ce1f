/*
 * Keeps loaded sounds in a map that owns them by name and a list of raw pointers that ranks them
 * by use. Both must change together: each clip stores its own list position, which lets a cache
 * hit move it to the front and an unload erase it without a search. Channels share ownership, so
 * an unloaded clip object outlives its entry while one still holds it.
 */
#include "service/SoundManagerClipManager.h"

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "service/SoundManagerClip.h"

namespace Zelto {

// "Sounds" becomes "Sounds/", so "DragStart" loads from "Sounds/DragStart"; an empty root stays
// empty.
SoundManager::ClipManager::ClipManager(std::string root, int size, eng::Engine* engine)
    : cacheSize(size), rootPath(root.empty() || root.back() == '/' ? std::move(root) : root + "/"), _engine(engine) {}

SoundManager::ClipManager::~ClipManager() { Dispose(); }

std::shared_ptr<SoundManager::Clip> SoundManager::ClipManager::Find(std::string_view name) const {
    auto it = clips.find(name);
    return it == clips.end() ? nullptr : it->second;
}

std::shared_ptr<SoundManager::Clip> SoundManager::ClipManager::Load(std::string_view name, bool /*useNativeAudio*/) {
    if (auto it = clips.find(name); it != clips.end()) {
        // Splicing moves the node without invalidating the stored iterator. A clip whose load
        // failed is returned here too, so its name is not tried again until the entry is unloaded.
        rankedClips.splice(rankedClips.begin(), rankedClips, it->second->ListNode);
        return it->second;
    }
    std::shared_ptr<eng::AudioLoadRequest> request;
    eng::Audio* audio = _engine ? _engine->GetSystem<eng::Audio>() : nullptr;
    if (audio) request = audio->LoadAsync(rootPath + std::string(name));
    eng::Resources* resources = _engine ? _engine->GetSystem<eng::Resources>() : nullptr;
    auto clip = std::make_shared<SoundManager::Clip>(std::string(name), std::move(request), resources);
    rankedClips.push_front(clip.get());
    clip->ListNode = rankedClips.begin();
    clips.emplace(std::string(name), clip);
    return clip;
}

void SoundManager::ClipManager::Unload(SoundManager::Clip& clip) {
    auto it = clips.find(clip.Name());
    // The name may by now belong to a newer clip; comparing addresses keeps an already unloaded
    // one from erasing through its stale list position.
    if (it == clips.end() || it->second.get() != &clip) return;
    auto keep = it->second;  // a channel may still hold it; it stays valid for that holder
    rankedClips.erase(clip.ListNode);
    clips.erase(it);
    keep->Dispose();
}

void SoundManager::ClipManager::TryUnload(std::string_view name) {
    auto clip = Find(name);
    if (!clip) return;
    clip->Release();
    // A clip still loading keeps its entry even at zero references; eviction or UnloadUnused can
    // drop it later.
    if (!clip->Referenced() && !clip->Loading()) Unload(*clip);
}

void SoundManager::ClipManager::UnloadUnused() {
    for (auto it = rankedClips.begin(); it != rankedClips.end();) {
        // Step past the node first, since Unload erases it.
        SoundManager::Clip* c = *it++;
        if (!c->Referenced() && !c->Loading()) Unload(*c);
    }
}

bool SoundManager::ClipManager::IsLoading(std::string_view name) const {
    auto clip = Find(name);
    return clip && clip->Loading();
}

float SoundManager::ClipManager::GetClipLength(std::string_view name) const {
    auto clip = Find(name);
    return clip ? clip->Length() : 0.0f;
}

// Loads are taken up before eviction, so a clip that finishes now can be evicted in this same
// step. With cacheSize 32, 34 clips and the oldest in use, the walk skips that one and unloads the
// next two that are free.
void SoundManager::ClipManager::ManualUpdate(float /*deltaTime*/) {
    for (SoundManager::Clip* c : rankedClips)
        if (c->ManualUpdate()) eng::Log::Exception("Exception", c->Exception(), "Zelto.SoundManager.ClipManager.ManualUpdate");
    // Least recently used first; clips in use or still loading stay, so the cache may run over.
    for (auto it = rankedClips.end(); it != rankedClips.begin() && static_cast<int>(rankedClips.size()) > cacheSize;) {
        --it;
        SoundManager::Clip* c = *it;
        if (c->Referenced() || c->Loading()) continue;
        auto next = it;
        ++next;  // erasing `it` keeps `next` valid; the walk goes on from there
        Unload(*c);
        it = next;
    }
}

void SoundManager::ClipManager::Dispose() {
    for (auto& [name, clip] : clips) clip->Dispose();
    clips.clear();
    rankedClips.clear();
}

}  // namespace Zelto
