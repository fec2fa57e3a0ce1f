/*
 * Polls a background load until it yields either a playable sound or an error text. Having neither
 * is what counts as loading, so once one is set further polls return at once.
 */
#include "service/SoundManagerClip.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLoadRequest.h"
#include "engine/content/Resources.h"

namespace Zelto {

SoundManager::Clip::Clip(std::string name, std::shared_ptr<eng::AudioLoadRequest> request, eng::Resources* resources)
    : loadRequest(std::move(request)), _name(std::move(name)), _resources(resources) {}

SoundManager::Clip::~Clip() = default;

float SoundManager::Clip::Length() const { return _audioClip ? _audioClip->length() : 0.0f; }

bool SoundManager::Clip::ManualUpdate() {
    if (!Loading()) return false;
    // With no loader there is no request; the failure is reported at the first poll, so it takes
    // the same logging path as other failed loads.
    if (!loadRequest) {
        _exception = "can't load asset name=" + _name;
        return true;
    }
    if (!loadRequest->isDone()) return false;
    if (loadRequest->asset()) {
        _audioClip = loadRequest->asset();
        return false;
    }
    if (!loadRequest->assetTypeName().empty())
        _exception = "the asset is not AudioClip type=" + loadRequest->assetTypeName();
    else
        _exception = "can't load asset name=" + _name;
    return true;
}

void SoundManager::Clip::Dispose() {
    // Only a finished load with a non-empty path can be unloaded by path; otherwise just the
    // pointers are dropped.
    if (loadRequest && loadRequest->isDone() && loadRequest->asset()) {
        if (_resources && !loadRequest->asset()->path().empty()) _resources->Unload(loadRequest->asset()->path());
    }
    loadRequest.reset();
    _audioClip.reset();
}

}  // namespace Zelto
