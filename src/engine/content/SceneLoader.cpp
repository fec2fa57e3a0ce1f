/*
 * Turns a resource path into live objects: the engine's Resources system supplies the prefab,
 * which is then instantiated into the engine's scene. If either lookup fails, the error names the
 * path and the caller gets nullptr.
 */
#include "engine/content/SceneLoader.h"

#include <string>

#include "engine/content/Prefab.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"

namespace eng {

SceneObject* LoadScene(Engine& engine, std::string_view path) {
    Resources* res = engine.GetSystem<Resources>();
    if (!res) {
        Log::Error("[LoadScene] no Resources system to load " + std::string(path) + " with");
        return nullptr;
    }
    std::shared_ptr<Prefab> scene = res->Load<Prefab>(path);
    if (!scene) {
        Log::Error("[LoadScene] the scene " + std::string(path) + " is missing or could not be loaded (under " +
                   res->root() + ")");
        return nullptr;
    }
    return scene->Instantiate(engine.scene());
}

}  // namespace eng
