/*
 * Finds content files by resource path, runs the loader registered for the wanted type and shares
 * the results through a cache. LoadAs checks the path, ResolveFile turns it into a file name
 * relative to the root, and LoadFile returns the cached object or loads it; LoadAllAs feeds
 * LoadFile from a folder walk instead. Cache entries are keyed by type and relative file, so one
 * file can be loaded as two types.
 */
#include "engine/content/Resources.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/content/ContentPath.h"
#include "engine/content/Prefab.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace eng {

namespace {
std::string Lower(std::string s) {
    // The cast matters: tolower is undefined for negative char values, which bytes above 127 can
    // be.
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}
bool IsFile(const std::string& p) {
    std::error_code ec;
    // The error_code overload does not throw on a file system error; it just yields false.
    return fs::is_regular_file(p, ec);
}
}  // namespace

bool Resources::IsContentFile(const std::string& relFile) const {
    const std::string file = FileOf(relFile);
    // A missing file is no error here, since ResolveFile probes several names. Only a file that
    // exists but lies outside the root is logged.
    if (!IsFile(file)) return false;
    if (ContentPath::IsInsideRoot(file, _root)) return true;
    Log::Error("[Resources.Load] " + file + " is a link to a file outside the content folder " + _root + "; it is not read");
    return false;
}

// An empty root falls back to the built-in folder. Trailing slashes are cut because FileOf adds
// its own, but a lone "/" stays. A missing folder is logged and construction goes on.
Resources::Resources(Engine& engine, std::string root)
    : _engine(engine), _root(root.empty() ? std::string(SH_SOURCE_CONTENT_DIR) : std::move(root)) {
    while (_root.size() > 1 && _root.back() == '/') _root.pop_back();
    std::error_code ec;
    if (!fs::is_directory(_root, ec)) Log::Error("[Resources] content folder " + _root + " does not exist");
    RegisterLoader<Prefab>({".json"}, &Prefab::LoadFile);
}

Resources::~Resources() = default;

std::string Resources::FileOf(std::string_view path) const { return _root + "/" + std::string(path); }

void Resources::AddLoader(std::type_index type, std::vector<std::string> extensions,
                          std::function<std::shared_ptr<Resource>(const ResourceFile&)> load) {
    // Brings extensions to one form, so "JSON" and ".json" both become ".json" and can be compared
    // directly.
    for (auto& e : extensions) {
        e = Lower(e);
        if (!e.empty() && e.front() != '.') e.insert(e.begin(), '.');
    }
    for (auto& l : _loaders)
        if (l.type == type) {
            // Same type again: more extensions, the newest loader reads them all.
            for (auto& e : extensions)
                if (std::find(l.extensions.begin(), l.extensions.end(), e) == l.extensions.end())
                    l.extensions.push_back(e);
            l.load = std::move(load);
            return;
        }
    _loaders.push_back({type, std::move(extensions), std::move(load)});
}

const Resources::LoaderEntry* Resources::FindLoader(std::type_index type) const {
    for (auto& l : _loaders)
        if (l.type == type) return &l;
    return nullptr;
}

// Tries the path with each extension in registration order, then the path as written if it already
// ends in one of them. "Levels/A.json" is thus first tried as "Levels/A.json.json". A cached entry
// counts as found without a look at the disk. An empty result means that nothing matched.
std::string Resources::ResolveFile(std::type_index type, std::string_view path) const {
    const LoaderEntry* loader = FindLoader(type);
    if (!loader || !ContentPath::IsValid(path)) return {};
    std::string p(path);
    for (auto& ext : loader->extensions) {
        std::string rel = p + ext;
        if (_cache.count({type, rel}) || IsContentFile(rel)) return rel;
    }
    std::string ext = Lower(ContentPath::Extension(p));
    if (!ext.empty() && std::find(loader->extensions.begin(), loader->extensions.end(), ext) != loader->extensions.end())
        if (_cache.count({type, p}) || IsContentFile(p)) return p;
    return {};
}

std::shared_ptr<Resource> Resources::LoadFile(const LoaderEntry& loader, const std::string& relFile) {
    auto key = std::make_pair(loader.type, relFile);
    if (auto it = _cache.find(key); it != _cache.end()) return it->second;
    // A key found here means that its loader is still running further up the call stack. If A
    // holds B and B holds A, the second request for A ends here with nullptr.
    if (_loading.count(key)) {
        Log::Error("[Resources.Load] " + FileOf(relFile) + " is asked for while it is being loaded (it contains itself)");
        return nullptr;
    }
    ResourceFile file{ContentPath::WithoutExtension(relFile), FileOf(relFile), *this};
    _loading.insert(key);
    std::shared_ptr<Resource> r;
    // Catching the exception lets the erase below run; a key left in _loading would make later
    // requests look like a cycle.
    try {
        r = loader.load(file);
    } catch (const std::exception& e) {
        Log::Exception(e, "[Resources.Load] " + file.file);
    }
    _loading.erase(key);
    // Failures are not cached, so the next request tries the file again.
    if (!r) return nullptr;
    // Set after the loader returns, so a resource's path() is still empty while it is being
    // loaded.
    r->_path = file.path;
    r->_filePath = file.file;
    _cache.emplace(key, r);
    return r;
}

std::shared_ptr<Resource> Resources::LoadAs(std::type_index type, std::string_view path) {
    if (Status checked = ContentPath::Check(path); !checked) {
        Log::Error("[Resources.Load] " + checked.error);
        return nullptr;
    }
    const LoaderEntry* loader = FindLoader(type);
    if (!loader) {
        Log::Error("[Resources.Load] no loader is registered for the type asked for \"" + std::string(path) + "\"");
        return nullptr;
    }
    std::string rel = ResolveFile(type, path);
    // A file that is not found gives nullptr without a message, unlike a bad path or a missing
    // loader; the caller has to report it.
    return rel.empty() ? nullptr : LoadFile(*loader, rel);
}

std::vector<std::shared_ptr<Resource>> Resources::LoadAllAs(std::type_index type, std::string_view folder) {
    std::vector<std::shared_ptr<Resource>> out;
    if (Status checked = ContentPath::Check(folder, true); !checked) {
        Log::Error("[Resources.Loads] " + checked.error);
        return out;
    }
    const LoaderEntry* loader = FindLoader(type);
    if (!loader) return out;
    std::string base(folder);
    if (!base.empty() && base.back() == '/') base.pop_back();
    fs::path dir = base.empty() ? fs::path(_root) : fs::path(FileOf(base));
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    std::vector<std::string> files;
    // An error during the walk ends the loop, and the files found so far are still loaded.
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string ext = Lower(it->path().extension().string());
        if (std::find(loader->extensions.begin(), loader->extensions.end(), ext) == loader->extensions.end()) continue;
        // Made relative to the root with forward slashes, the form LoadAs uses, so both share
        // cache entries.
        files.push_back(fs::relative(it->path(), _root, ec).generic_string());
    }
    // Directory order is unspecified; sorting makes the result order repeatable.
    std::sort(files.begin(), files.end());
    for (auto& rel : files)
        if (ContentPath::IsValid(rel) && IsContentFile(rel))
            if (auto r = LoadFile(*loader, rel)) out.push_back(std::move(r));
    return out;
}

// Drops the entries of every type under that path, with or without an extension given. Holders
// keep their object alive, and a later load reads the file anew.
void Resources::Unload(std::string_view path) {
    std::string p = ContentPath::WithoutExtension(path);
    std::erase_if(_cache, [&](auto& kv) { return kv.second->path() == p; });
}

size_t Resources::UnloadUnused() {
    // A resource may hold others (a level list its templates): repeat until nothing more goes.
    size_t total = 0;
    // A count of 1 means that only the cache holds the resource. If two templates are visited
    // before the list that holds them, the first pass drops the list, the second both templates
    // and the third nothing: the total is 3. Starting n at 1 only gets the loop going.
    for (size_t n = 1; n > 0; total += n) n = std::erase_if(_cache, [](auto& kv) { return kv.second.use_count() == 1; });
    return total;
}

// Releases the cache's share only; resources held elsewhere live on.
void Resources::Clear() { _cache.clear(); }

}  // namespace eng
