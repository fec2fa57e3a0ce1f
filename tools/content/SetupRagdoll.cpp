// springhand-content setup-ragdoll: the active ragdoll's set-up command run on a prefab file. It
// loads the prefab, runs ActiveRagdoll's set-up on the first ActiveRagdoll in it (building the
// virtual body and putting a joint follower on every configurable joint of the real body) and writes
// the result. The set-up's own log lines go to stderr.
//
//   springhand-content setup-ragdoll IN.json [-o OUT.json] [--content DIR] [--clip PATH] [--overlay PATH]
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/content/Prefab.h"
#include "engine/content/PrefabWriter.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics3d/Physics3D.h"
#include "toolkit/ActiveRagdoll.h"

int RunSetupRagdoll(int argc, char** argv) {
    CLI::App app{"Builds the virtual body and joint followers of the ActiveRagdoll in a prefab file."};
    std::string in, out, contentDir, clip, overlay;
    app.add_option("prefab", in, "Prefab file (JSON) holding an ActiveRagdoll")->required()->check(CLI::ExistingFile);
    app.add_option("-o,--output", out, "Where to write the result (default: over the input)");
    app.add_option("--content", contentDir, "Content root for avatars and nested prefabs")->check(CLI::ExistingDirectory);
    app.add_option("--clip", clip, "Clip for the virtual body's animator (resource path)");
    app.add_option("--overlay", overlay, "Overlay clip for the virtual body's animator (resource path)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (out.empty()) out = in;

    eng::Engine engine;
    auto& resources = engine.AddSystem<eng::Resources>(engine, contentDir);
    eng::Physics3D::Of(engine);
    std::string name = std::filesystem::path(in).stem().string();
    eng::ResourceFile file{name, in, resources};
    std::shared_ptr<eng::Prefab> prefab = eng::Prefab::LoadFile(file);
    if (!prefab) {
        std::fprintf(stderr, "setup-ragdoll: %s could not be read as a prefab (see the log above)\n", in.c_str());
        return 1;
    }
    eng::SceneObject* root = prefab->Instantiate(engine.scene());
    if (!root) {
        std::fprintf(stderr, "setup-ragdoll: %s could not be instantiated\n", in.c_str());
        return 1;
    }
    std::vector<ActiveRagdoll*> ragdolls = root->GetComponentsInChildren<ActiveRagdoll>(true);
    if (ragdolls.empty()) {
        std::fprintf(stderr, "setup-ragdoll: %s has no ActiveRagdoll component\n", in.c_str());
        return 1;
    }
    ActiveRagdoll& ragdoll = *ragdolls.front();
    if (!ragdoll.SetComponent()) return 1;
    if (ragdoll.virtualAnimator) {
        if (!clip.empty()) ragdoll.virtualAnimator->clip.path = clip;
        if (!overlay.empty()) ragdoll.virtualAnimator->overlayClip.path = overlay;
    }
    if (!eng::PrefabWriter::Save(*root, out)) return 1;
    std::printf("setup-ragdoll: %zu joint followers, written to %s\n", ragdoll.joints.size(), out.c_str());
    return 0;
}
