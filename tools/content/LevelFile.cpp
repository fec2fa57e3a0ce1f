/*
 * Reads level templates and level lists as plain JSON, without building scene objects. A level is
 * parsed once and then searched twice: Gather collects the ideas and the solution flag from its
 * object tree, and a References walk follows the names in its strings, through further JSON
 * templates, to find content that does not exist. When the file asked for cannot be read or
 * parsed, the caller gets a failed Result with the reason.
 */
#include "LevelFile.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

eng::Result<json> ReadJson(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return eng::Result<json>::Fail("cannot read " + file.string());
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        return json::parse(ss.str());
    } catch (const json::exception& e) {
        return eng::Result<json>::Fail(file.string() + ": " + e.what());
    }
}

// A content path exists as the file itself or with any extension ("Sprites/UI/Ring" -> Ring.png).
bool ContentExists(const fs::path& root, const std::string& path, fs::path& found) {
    std::error_code ec;
    fs::path file = root / path;
    if (fs::is_regular_file(file, ec)) {
        found = file;
        return true;
    }
    if (!fs::is_directory(file.parent_path(), ec)) return false;
    for (const auto& entry : fs::directory_iterator(file.parent_path(), ec))
        if (entry.is_regular_file() && entry.path().stem() == file.filename()) {
            found = entry.path();
            return true;
        }
    return false;
}

// Walks a template's JSON and the JSON templates it names, collecting what it names that is gone.
// A text of the form "Folder/Name" names content unless its first part is an object of the
// template (object paths such as "Stage/Tap/Drops" start at a child of the root); a bare
// `soundName` names a sound under Sounds/.
class References {
public:
    explicit References(fs::path root) : _root(std::move(root)) {}

    void File(const json& j) {
        // Name calls back into File in the middle of a walk, so the outer template's child names
        // are put aside here and restored at the end. Without that, the rest of the outer walk
        // would test its object paths against the inner template's children.
        std::set<std::string> saved = std::move(_objects);
        _objects.clear();
        if (j.is_object() && j.contains("children") && j["children"].is_array())
            for (const json& child : j["children"]) _objects.insert(child.value("name", ""));
        Walk(j, "");
        _objects = std::move(saved);
    }
    std::vector<std::string> missing;

private:
    void Walk(const json& j, const std::string& key) {
        if (j.is_object()) {
            for (const auto& [k, v] : j.items()) Walk(v, k);
        } else if (j.is_array()) {
            // Elements keep the array's key, so a list under `soundName` is still read as sound
            // names.
            for (const auto& v : j) Walk(v, key);
        } else if (j.is_string()) {
            Text(key, j.get<std::string>());
        }
    }
    void Text(const std::string& key, const std::string& text) {
        // Text with a space in it is taken as prose, so a content path must have none to be
        // checked.
        if (text.empty() || text.find(' ') != std::string::npos) return;
        size_t slash = text.find('/');
        if (slash == std::string::npos) {
            if (key == "soundName") Name("Sounds/" + text);
            return;
        }
        // With a root child named Stage, "Stage/Tap" is an object path and stops here, while
        // "Sprites/Ring" goes on to Name.
        if (slash == 0 || _objects.count(text.substr(0, slash))) return;
        Name(text);
    }
    void Name(const std::string& path) {
        // Marking the path before following it ends the recursion when templates name each other,
        // and lists a missing path once however often it is named.
        if (!_seen.insert(path).second) return;
        fs::path found;
        if (!ContentExists(_root, path, found)) {
            missing.push_back(path);
            return;
        }
        if (found.extension() != ".json") return;
        if (auto j = ReadJson(found)) File(*j);
    }

    fs::path _root;
    std::set<std::string> _objects;  // the children of the template being walked
    std::set<std::string> _seen;
};

// Takes an object's own components before its children, depth first, so ideas come out in the
// order of the tree.
void Gather(const json& o, LevelFile& level) {
    if (o.contains("components") && o["components"].is_array())
        for (const json& c : o["components"]) {
            std::string type = c.value("type", "");
            if (type == "LevelSolution") level.hasSolution = true;
            if (type == "LevelIdea" && c.contains("fields")) level.ideas.push_back(c["fields"].value("idea", ""));
        }
    if (o.contains("children") && o["children"].is_array())
        for (const json& child : o["children"]) Gather(child, level);
}

}  // namespace

eng::Result<LevelFile> LevelFile::Read(const std::string& contentDir, const std::string& path) {
    auto j = ReadJson(fs::path(contentDir) / (path + ".json"));
    if (!j) return j.status();
    bool isLevel = false;
    LevelFile level;
    // Only a Level component on the root makes the file a level, and the title comes from there;
    // ideas and the solution are accepted on any object of the tree.
    if (j->is_object() && j->contains("components") && (*j)["components"].is_array())
        for (const json& c : (*j)["components"]) {
            if (c.value("type", "") != "Level") continue;
            isLevel = true;
            if (c.contains("fields") && c["fields"].contains("headerText") && c["fields"]["headerText"].is_string())
                level.title = c["fields"]["headerText"].get<std::string>();
        }
    if (!isLevel) return eng::Result<LevelFile>::Fail(path + ".json has no Level component on its root");
    level.path = path;
    Gather(*j, level);
    References refs(contentDir);
    refs.File(*j);
    level.missing = std::move(refs.missing);
    return level;
}

eng::Result<std::vector<std::string>> LevelsOfList(const std::string& contentDir, const std::string& listName) {
    auto j = ReadJson(fs::path(contentDir) / "LevelList" / (listName + ".json"));
    if (!j) return j.status();
    std::vector<std::string> out;
    std::set<std::string> seen;
    if (j->contains("components"))
        for (const json& c : (*j)["components"])
            if (c.value("type", "") == "LevelList" && c.contains("fields") && c["fields"].contains("levels")) {
                const json& levels = c["fields"]["levels"];
                // Starting at 1 leaves out the first entry, and `seen` keeps a repeated name at
                // its first place: ["A", "B", "C", "B"] gives B, C.
                for (size_t i = 1; i < levels.size(); ++i)
                    if (levels[i].is_string() && seen.insert(levels[i].get<std::string>()).second)
                        out.push_back(levels[i].get<std::string>());
            }
    // A list with nothing after its first entry, or a root without a LevelList component, fails
    // here, so a successful result is never empty.
    if (out.empty()) return eng::Result<std::vector<std::string>>::Fail("LevelList/" + listName + " names no playable level");
    return out;
}
