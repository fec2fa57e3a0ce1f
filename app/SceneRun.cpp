/*
 * Loads one scene, steps the engine until a frame limit or a quit request, then finishes the host
 * and returns the process exit code, which is 1 when the scene fails to load or logs errors, or
 * when the host's finish fails.
 */
#include "SceneRun.h"

#include <cstdio>
#include <string>

#include "engine/content/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Host.h"

int RunScene(eng::Engine& engine, const AppOptions& opt) {
    // Building the engine may already have logged errors, so only a change during loading counts
    // against the scene.
    const int errorsBefore = eng::Log::Count(eng::LogType::Error);
    eng::SceneObject* scene = eng::LoadScene(engine, opt.scene);
    if (!scene) {
        std::fprintf(stderr, "springhand: the scene \"%s\" could not be loaded (see the log above)\n", opt.scene.c_str());
        return 1;
    }
    // A scene that loaded with errors has lost its bad parts: running it would show something else.
    if (eng::Log::Count(eng::LogType::Error) != errorsBefore) {
        std::fprintf(stderr, "springhand: the scene \"%s\" has errors (see the log above)\n", opt.scene.c_str());
        return 1;
    }
    // --frames 0 runs no frame; -1 means no limit, which is left for a windowed run without
    // --frames.
    int64_t frames = opt.frames >= 0 ? opt.frames : (opt.headless ? 600 : -1);
    while (!engine.quitRequested() && (frames < 0 || engine.frameCount() < frames)) engine.Frame();
    auto* host = engine.GetSystem<eng::Host>();
    if (eng::Status s = host ? host->Finish() : eng::Status::Ok(); !s) {
        std::fprintf(stderr, "--screenshot: %s\n", s.error.c_str());
        return 1;
    }
    std::printf("springhand: scene %s ran %lld frames\n", opt.scene.c_str(), static_cast<long long>(engine.frameCount()));
    return 0;
}
