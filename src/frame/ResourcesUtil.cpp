/*
 * Finds the engine's Resources system, loads templates through it, and words and logs the error
 * for whatever is missing.
 */
#include "frame/ResourcesUtil.h"

#include "engine/core/Log.h"

std::string ResourcesUtil::MissingMessage(std::string_view path, std::string_view kind) {
    return "[ResourcesUtil.Instantiate] " + std::string(path) + " にファイルが存在しないか、" + std::string(kind) +
           " が存在しません";
}

void ResourcesUtil::LogMissing(std::string_view path, std::string_view kind) {
    eng::Log::Error(MissingMessage(path, kind));
}

eng::Resources* ResourcesUtil::ResourcesOrLog(eng::Engine& engine) {
    eng::Resources* res = engine.GetSystem<eng::Resources>();
    if (!res) eng::Log::Error("[ResourcesUtil] the running engine has no Resources system");
    return res;
}

// Only a missing Resources system is logged on this path; a null from Load is passed on, and the
// callers report it through LogMissing.
std::shared_ptr<eng::Prefab> ResourcesUtil::LoadPrefab(eng::Engine& engine, std::string_view path) {
    eng::Resources* res = ResourcesOrLog(engine);
    return res ? res->Load<eng::Prefab>(path) : nullptr;
}
