#include "ContentFile.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/content/Prefab.h"
#include "engine/content/PrefabWriter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

ContentFile::ContentFile() : _engine(std::make_unique<eng::Engine>()) {}
ContentFile::~ContentFile() {
    _prefab.reset();
    _engine.reset();
}

bool ContentFile::Open(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read \"" + file + "\"";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    const int errorsBefore = eng::Log::Count(eng::LogType::Error);
    _prefab = eng::Prefab::Parse(ss.str(), file, nullptr);
    if (!_prefab) {
        error = "\"" + file + "\" is not a prefab (see the message above)";
        return false;
    }
    // A template that loads with errors has lost the bad parts (defaults, nulls, left-out
    // components); writing it back would drop them from the file for good.
    if (eng::Log::Count(eng::LogType::Error) != errorsBefore) {
        _prefab.reset();
        error = "\"" + file + "\" has errors (see the messages above); it is left unchanged";
        return false;
    }
    // The prototype tree is inert (no callbacks run in its scene), so it can be edited in place.
    _root = const_cast<eng::SceneObject*>(&_prefab->root());
    _file = file;
    return true;
}

eng::SceneObject* ContentFile::Find(const std::string& path, std::string& error) const {
    if (!_root) return nullptr;
    if (path.empty() || path == _root->name()) return _root;
    std::string rest = path;
    const std::string prefix = _root->name() + "/";
    if (rest.rfind(prefix, 0) == 0) rest = rest.substr(prefix.size());
    eng::SceneObject* o = _root->Find(rest);
    if (!o) error = "no object \"" + path + "\" in \"" + _file + "\"";
    return o;
}

bool ContentFile::Save(std::string& error) const {
    if (!_root || !eng::PrefabWriter::Save(*_root, _file)) {
        error = "cannot write \"" + _file + "\"";
        return false;
    }
    return true;
}

int Usage(const char* command, const char* args) {
    std::fprintf(stderr, "usage: springhand-content %s %s\n", command, args);
    return 2;
}
