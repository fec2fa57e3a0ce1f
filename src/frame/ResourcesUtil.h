// ResourcesUtil: loading and cloning by resource path through the Resources system of the engine it
// is given, with the game's error message when a template or resource is missing. `T` is either a
// resource type (derived from eng::Resource: a texture, a clip, eng::Prefab, ...) or the kind of a
// template's root component (or eng::SceneObject for the root object itself).
//
//   LevelUi* ui = ResourcesUtil::Instantiate<LevelUi>(engine(), "LevelUi/LevelUi", levelUiRoot);
//   auto list = ResourcesUtil::Load<LevelList>(engine(), "LevelList/2023-04-10-1");  // shared_ptr
//   eng::Ref<Level> tmpl = ResourcesUtil::Load<Level>(engine(), "Levels/Level_001");  // the inert template
//
// For a component kind, Load gives the template's root component (read it or clone its object
// with eng::Instantiate; never change it). A missing template, or one whose root lacks a T, logs
//   "[ResourcesUtil.Instantiate] <path> にファイルが存在しないか、<kind> が存在しません"
// and then Instantiate and Load return nullptr (no clone is made).
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/content/KindName.h"
#include "engine/content/Prefab.h"
#include "engine/content/Resource.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class ResourcesUtil {
public:
    // The clone's T (its root object for eng::SceneObject), or nullptr after the error above.
    template <class T>
    static T* Instantiate(eng::Engine& engine, std::string_view path, eng::SceneObject* parent) {
        static_assert(std::is_base_of_v<eng::Component, T> || std::is_same_v<T, eng::SceneObject>,
                      "Instantiate<T>: T is the template root's component kind or eng::SceneObject");
        std::shared_ptr<eng::Prefab> prefab = LoadPrefab(engine, path);
        if (!prefab || !RootOf<T>(prefab->root())) {
            LogMissing(path, eng::KindName<T>());
            return nullptr;
        }
        eng::SceneObject* clone = parent ? prefab->Instantiate(*parent->scene(), parent) : prefab->Instantiate(engine.scene());
        return clone ? RootOf<T>(*clone) : nullptr;
    }

    // A resource: std::shared_ptr<T>. A component kind: eng::Ref<T> to the template's root
    // component. Null after the error above.
    template <class T>
    static auto Load(eng::Engine& engine, std::string_view path) {
        if constexpr (std::is_base_of_v<eng::Resource, T>) {
            eng::Resources* res = ResourcesOrLog(engine);
            std::shared_ptr<T> r = res ? res->Load<T>(path) : nullptr;
            if (!r) LogMissing(path, eng::KindName<T>());
            return r;
        } else {
            std::shared_ptr<eng::Prefab> prefab = LoadPrefab(engine, path);
            eng::Ref<T> r = prefab ? eng::Ref<T>(RootOf<T>(prefab->root())) : eng::Ref<T>();
            if (!r) LogMissing(path, eng::KindName<T>());
            return r;
        }
    }

    // Every resource of kind T under the folder `path` and its subfolders, ordered by path. For a
    // component kind: the root T of every template there whose root has one.
    template <class T>
    static auto Loads(eng::Engine& engine, std::string_view path) {
        eng::Resources* res = ResourcesOrLog(engine);
        if constexpr (std::is_base_of_v<eng::Resource, T>) {
            return res ? res->Loads<T>(path) : std::vector<std::shared_ptr<T>>{};
        } else {
            std::vector<eng::Ref<T>> out;
            if (res)
                for (auto& p : res->Loads<eng::Prefab>(path))
                    if (T* t = RootOf<T>(p->root())) out.emplace_back(t);
            return out;
        }
    }

    // The exact text of the missing-template error.
    static std::string MissingMessage(std::string_view path, std::string_view kind);

private:
    template <class T>
    static T* RootOf(const eng::SceneObject& root) {
        auto& o = const_cast<eng::SceneObject&>(root);
        if constexpr (std::is_same_v<T, eng::SceneObject>) return &o;
        else return o.GetComponent<T>();
    }
    static std::shared_ptr<eng::Prefab> LoadPrefab(eng::Engine& engine, std::string_view path);
    static eng::Resources* ResourcesOrLog(eng::Engine& engine);
    static void LogMissing(std::string_view path, std::string_view kind);
};
