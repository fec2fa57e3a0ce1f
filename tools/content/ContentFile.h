// A prefab file opened for a content set-up command: parsed into an editable object tree, one object
// picked by its path, and written back in the prefab format (atomically). Nested prefab instances
// are read from the content root given with --content (default: the game's content folder) and
// written back in full.
#pragma once
#include <memory>
#include <string>

namespace eng {
class Engine;
class Prefab;
class SceneObject;
}  // namespace eng

class ContentFile {
public:
    ContentFile();
    ~ContentFile();

    // Reads `file`; false with `error` set when it cannot be read or is not a prefab.
    bool Open(const std::string& file, std::string& error);
    // The object at `path`: the root's own name (or "") for the root, else child names joined by '/'
    // below the root. nullptr with `error` when there is none.
    eng::SceneObject* Find(const std::string& path, std::string& error) const;
    // Writes the tree back to the file it came from.
    bool Save(std::string& error) const;

private:
    std::unique_ptr<eng::Engine> _engine;  // a bare engine, so components can be made and wired
    std::shared_ptr<eng::Prefab> _prefab;
    eng::SceneObject* _root = nullptr;
    std::string _file;
};

// The usage line of every command ("springhand-content setup-bone FILE OBJECT").
int Usage(const char* command, const char* args);
