// eng::Resources: loads resources by resource path from the content root, through pluggable typed
// loaders, and caches them. It is an engine system; the app and tests add it once:
//
//   engine.AddSystem<eng::Resources>(engine);               // content root: the source tree's content/
//   engine.AddSystem<eng::Resources>(engine, "/some/dir");  // --content DIR
//   auto* res = engine().GetSystem<eng::Resources>();       // from a component: its engine's one
//
// Loaders. A subsystem registers one loader per resource type (any number of file extensions):
//
//   struct Texture : eng::Resource { ... };
//   res.RegisterLoader<Texture>({".png"}, [](const eng::ResourceFile& f) -> std::shared_ptr<Texture> {
//       auto t = std::make_shared<Texture>();
//       if (!t->ReadPng(f.file)) { eng::Log::Error("[Texture.Load] cannot read " + f.file); return nullptr; }
//       return t;
//   });
//   std::shared_ptr<Texture> t = res.Load<Texture>("Sprites/Candy");   // reads Sprites/Candy.png
//
// A loader reads `file` and returns the new resource, or nullptr after logging why (naming the
// file). It may load other resources through `resources` (a prefab loads its nested prefabs).
// Loaders are keyed by type, so two types may both use ".json". Registering a type again adds its
// extensions (tried after the earlier ones).
//
// Lookup. Load<T>("Levels/Level_001") tries "Levels/Level_001" + each extension registered for T,
// in registration order, then the path as given if it already ends with one of them. A path that
// is not a valid resource path (see ContentPath.h) is refused with an error naming it. A missing
// file is not an error here: Load returns nullptr silently (callers log in their own words, as
// ResourcesUtil does); use Exists<T> to ask first. A file that exists but fails to load is logged
// by its loader, returns nullptr and is not cached (a later Load tries again). A resource that
// loads itself while it is being loaded (a template nested in itself) gets nullptr and an error.
//
// Cache. Every loaded resource stays cached (shared) until Unload(path), UnloadUnused() (drops the
// entries nobody else holds) or Clear(). Cached resources are shared: treat them as read-only.
//
// Main thread only, like the rest of the engine.
#pragma once
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/content/Resource.h"
#include "engine/core/Engine.h"

namespace eng {

class Resources;

// What a loader is given.
struct ResourceFile {
    std::string path;  // the resource path, without extension ("Levels/Level_001")
    std::string file;  // the absolute file path to read
    Resources& resources;
};

class Resources final : public EngineSystem {
public:
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const ResourceFile&)>;

    // `root`: the content folder; empty means the source tree's content/ folder.
    explicit Resources(Engine& engine, std::string root = {});
    ~Resources() override;

    // The engine this system was added to (a loaded scene goes into its scene).
    Engine& engine() const { return _engine; }

    const std::string& root() const { return _root; }
    // Absolute file path of a resource path (no check, no extension added).
    std::string FileOf(std::string_view path) const;

    template <class T>
    void RegisterLoader(std::vector<std::string> extensions, Loader<T> load) {
        static_assert(std::is_base_of_v<Resource, T>, "resources derive from eng::Resource");
        AddLoader(typeid(T), std::move(extensions),
                  [load = std::move(load)](const ResourceFile& f) -> std::shared_ptr<Resource> { return load(f); });
    }
    template <class T>
    bool HasLoader() const { return FindLoader(typeid(T)) != nullptr; }

    // The resource at `path` (cached after the first load), or nullptr.
    template <class T>
    std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadAs(typeid(T), path));
    }
    // Every resource of type T in the folder `folder` and its subfolders ("" = the whole root),
    // ordered by path. Files that fail to load are logged and left out.
    template <class T>
    std::vector<std::shared_ptr<T>> Loads(std::string_view folder) {
        std::vector<std::shared_ptr<T>> out;
        for (auto& r : LoadAllAs(typeid(T), folder)) out.push_back(std::static_pointer_cast<T>(r));
        return out;
    }
    // Whether a file for `path` exists for T's loaders (a valid path only; nothing is loaded).
    template <class T>
    bool Exists(std::string_view path) const { return !ResolveFile(typeid(T), path).empty(); }

    // Drops cached entries of `path` (every type). Holders keep their copies.
    void Unload(std::string_view path);
    // Drops every cached entry that nobody outside the cache holds. Returns how many went.
    size_t UnloadUnused();
    void Clear();
    size_t cachedCount() const { return _cache.size(); }

    // True the first time `key` is passed to this Resources: loaders report a missing or broken
    // resource once per content root rather than every frame, and a new root reports it again.
    bool FirstReport(std::string_view key) { return _reported.emplace(key).second; }

    // Type-erased forms of the templates above.
    std::shared_ptr<Resource> LoadAs(std::type_index type, std::string_view path);
    std::vector<std::shared_ptr<Resource>> LoadAllAs(std::type_index type, std::string_view folder);

private:
    struct LoaderEntry {
        std::type_index type;
        std::vector<std::string> extensions;  // with the dot, lower case
        std::function<std::shared_ptr<Resource>(const ResourceFile&)> load;
    };
    void AddLoader(std::type_index type, std::vector<std::string> extensions,
                   std::function<std::shared_ptr<Resource>(const ResourceFile&)> load);
    const LoaderEntry* FindLoader(std::type_index type) const;
    // The resource-relative file ("Levels/A.json") for `path`, or "" when there is none.
    std::string ResolveFile(std::type_index type, std::string_view path) const;
    // Whether the root-relative `relFile` is a regular file inside the root; a link out of it is
    // logged as an error.
    bool IsContentFile(const std::string& relFile) const;
    std::shared_ptr<Resource> LoadFile(const LoaderEntry& loader, const std::string& relFile);

    Engine& _engine;
    std::string _root;
    std::vector<LoaderEntry> _loaders;
    // Keyed by type and the resolved file relative to the root ("Levels/A.json").
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Resource>> _cache;
    // Files whose loader is running: a resource that (through others) loads itself is refused.
    std::set<std::pair<std::type_index, std::string>> _loading;
    std::set<std::string, std::less<>> _reported;
};

}  // namespace eng
