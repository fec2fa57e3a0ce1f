/*
 * Finds the scene's wrapper or builds it from its template, then gives it the engine's SDKs before
 * its start-up needs them. Start goes through Launch, which searches first, so several launchers
 * or repeated calls end up with the same wrapper.
 */
#include "ads/ScalabilityAdWrapperLauncher.h"

#include "ads/AdSdks.h"
#include "ads/ScalabilityAdWrapper.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Prefab.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

ENG_COMPONENT(Zelto::HyperCasual::ScalabilityAdWrapperLauncher, "ScalabilityAdWrapperLauncher") {}

namespace Zelto::HyperCasual {

Zelto::ScalabilityAdWrapper* ScalabilityAdWrapperLauncher::FindWrapper(eng::Engine& engine) {
    Zelto::ScalabilityAdWrapper* found = nullptr;
    engine.scene().ForEachComponent([&](eng::Component& c) {
        // The walk visits every component; the test keeps the first match.
        if (!found) found = dynamic_cast<Zelto::ScalabilityAdWrapper*>(&c);
    });
    return found;
}

Zelto::ScalabilityAdWrapper* ScalabilityAdWrapperLauncher::Launch(eng::Engine& engine) {
    if (auto* existing = FindWrapper(engine)) return existing;
    eng::Resources* res = engine.GetSystem<eng::Resources>();
    std::shared_ptr<eng::Prefab> prefab = res ? res->Load<eng::Prefab>(Zelto::ScalabilityAdWrapper::kTemplatePath) : nullptr;
    if (!prefab) {
        eng::Log::Error(std::string("[ScalabilityAdWrapperLauncher] no template \"") +
                        Zelto::ScalabilityAdWrapper::kTemplatePath + "\": the ad SDKs are not started");
        return nullptr;
    }
    // This engine runs one scene for the whole run, so the root object lives as long as the run.
    eng::SceneObject* o = prefab->Instantiate(engine.scene());
    auto* wrapper = o ? o->GetComponentInChildren<Zelto::ScalabilityAdWrapper>(true) : nullptr;
    // Left alone if its start-up has already run: by then it has taken its SDKs and connected its
    // handlers, and new pointers would not move those connections.
    if (wrapper && !wrapper->startCalled) wrapper->UseSdks(Zelto::AdSdks::Of(engine));
    return wrapper;
}

}  // namespace Zelto::HyperCasual
