// Builds a Prefab's prototype objects from parsed JSON (the format is in Prefab.h). Internal to the
// content code: it brings nlohmann-json with it. Errors are logged as
//   [Prefab.Load] <file>: object "<path>", field "<Component.field>": <what is wrong>
// and the reader goes on with the next part.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/FieldJson.h"
#include "engine/content/Prefab.h"

namespace eng {

class Resources;

class PrefabReader {
public:
    PrefabReader(Prefab& prefab, std::string file, Resources* resources);
    // Builds the prototype tree; false when there is nothing to build (the root is unusable).
    bool Read(const nlohmann::json& root, const std::string& defaultName);
    int errorCount() const { return _errors; }

private:
    SceneObject* ReadObject(const nlohmann::json& j, SceneObject* parent, const std::string& defaultName);
    SceneObject* ReadInstance(const nlohmann::json& j, SceneObject* parent);
    void ReadProperties(const nlohmann::json& j, SceneObject& o, bool instance);
    void ReadComponents(const nlohmann::json& list, SceneObject& o);
    void ReadFields(const nlohmann::json& fields, Component& c, const ComponentTypeInfo& info, const SceneObject& o);
    void ReadOverrides(const nlohmann::json& overrides, SceneObject& instanceRoot);
    void ReadChildren(const nlohmann::json& list, SceneObject& o);
    void ResolveRefs();
    void Error(const SceneObject* o, const std::string& field, const std::string& what);

    Prefab& _prefab;
    std::string _file;
    Resources* _resources;
    SceneObject* _root = nullptr;
    std::vector<FieldJson::PendingRef> _refs;
    std::vector<const SceneObject*> _refOwners;  // the object each pending ref belongs to
    int _errors = 0;
};

}  // namespace eng
