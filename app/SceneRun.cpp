#include "SceneRun.h"

#include <cstdio>
#include <string>

#include "engine/content/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/render/Host.h"

int RunScene(eng::Engine& engine, const AppOptions& opt) {
    eng::SceneObject* scene = eng::LoadScene(opt.scene);
    if (!scene) {
        std::fprintf(stderr, "springhand: the scene \"%s\" could not be loaded (see the log above)\n", opt.scene.c_str());
        return 1;
    }
    int64_t frames = opt.frames >= 0 ? opt.frames : (opt.headless ? 600 : -1);
    while (!engine.quitRequested() && (frames < 0 || engine.frameCount() < frames)) engine.Frame();
    std::string err;
    if (auto* host = engine.GetSystem<eng::Host>(); host && !host->Finish(err)) {
        std::fprintf(stderr, "--screenshot: %s\n", err.c_str());
        return 1;
    }
    std::printf("springhand: scene %s ran %lld frames\n", opt.scene.c_str(), static_cast<long long>(engine.frameCount()));
    return 0;
}
