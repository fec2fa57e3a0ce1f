/*
 * Walks a parsed JSON template and builds the matching prototype objects in the prefab's private
 * scene. Read starts at the root; ReadObject and ReadInstance create one object each, and
 * ReadChildren recurses into them for plain children and nested instances. References met in
 * component fields are only queued on the way, because their targets may not exist yet, and
 * ResolveRefs connects them once the tree is complete. Most problems are logged and counted by
 * Error, after which reading goes on with the next part.
 */
#include "engine/content/PrefabReader.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentPath.h"
#include "engine/content/KindName.h"
#include "engine/content/ObjectCloner.h"
#include "engine/content/Resources.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace eng {

using json = nlohmann::json;

namespace {
const char* const kObjectKeys[] = {"name", "active", "layer", "tag", "position", "rotation", "scale", "components", "children"};

// A nested instance accepts the plain object keys except "components" and "children", and adds
// "prefab" and "fields". A plain object never carries "prefab", since its presence is what makes
// the callers choose ReadInstance.
bool IsObjectKey(const std::string& k, bool instance) {
    for (const char* key : kObjectKeys)
        if (k == key) return !instance || (k != "components" && k != "children");
    return instance && (k == "prefab" || k == "fields");
}

// On failure `out` is left untouched, so callers set the transform only after a true result. With
// allowScalar, 2 becomes (2, 2, 2). A missing z takes defaultZ: as a scale, [2, 3] becomes (2, 3,
// 1), while as a position it becomes (2, 3, 0).
bool ReadVector(const json& v, Vector3& out, float defaultZ, bool allowScalar) {
    if (allowScalar && v.is_number()) {
        float s = v.get<float>();
        out = {s, s, s};
        return true;
    }
    if (!v.is_array() || v.size() < 2 || v.size() > 3) return false;
    for (auto& e : v)
        if (!e.is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : defaultZ};
    return true;
}
}  // namespace

PrefabReader::PrefabReader(Prefab& prefab, std::string file, Resources* resources)
    : _prefab(prefab), _file(std::move(file)), _resources(resources) {}

// Only logs and counts; the caller decides whether to skip a value, an object or the whole
// template. A null object is shown as "(root)", for errors found before there is an object to
// name.
void PrefabReader::Error(const SceneObject* o, const std::string& field, const std::string& what) {
    ++_errors;
    std::string msg = "[Prefab.Load] " + _file + ": object \"" + (o ? o->Path() : std::string("(root)")) + "\"";
    if (!field.empty()) msg += ", field \"" + field + "\"";
    Log::Error(msg + ": " + what);
}

bool PrefabReader::Read(const json& root, const std::string& defaultName) {
    if (!root.is_object()) {
        Error(nullptr, "", "the template must be a JSON object, not " + std::string(root.type_name()));
        return false;
    }
    // A null parent makes either call create the root of the prototype tree.
    _root = root.contains("prefab") ? ReadInstance(root, nullptr) : ReadObject(root, nullptr, defaultName);
    if (!_root) return false;
    _prefab.SetRoot(_root);
    // Has to come last: a reference may name an object that appears later in the file, and the
    // lookup starts from _root.
    ResolveRefs();
    return true;
}

SceneObject* PrefabReader::ReadObject(const json& j, SceneObject* parent, const std::string& defaultName) {
    // The name is needed to create the object, so it is picked out ahead of the other properties.
    // A value that is not a string leaves the default here and is reported by ReadProperties.
    std::string name = defaultName;
    if (auto it = j.find("name"); it != j.end()) {
        if (it->is_string()) name = it->get<std::string>();
    }
    SceneObject* o = parent ? _prefab.prototypeScene().CreateObject(name, parent)
                            : _prefab.prototypeScene().CreateObjectUnderConstruction(name, nullptr);
    ReadProperties(j, *o, false);
    if (auto it = j.find("components"); it != j.end()) ReadComponents(*it, *o);
    if (auto it = j.find("children"); it != j.end()) ReadChildren(*it, *o);
    return o;
}

SceneObject* PrefabReader::ReadInstance(const json& j, SceneObject* parent) {
    // The key must be present, because operator[] on a const json does not insert a missing one.
    // Read and ReadChildren both test for it first.
    const json& ref = j["prefab"];
    if (!ref.is_string()) {
        Error(parent, "prefab", "expected a resource path string, got " + JsonPreview(ref));
        return nullptr;
    }
    std::string path = ref.get<std::string>();
    if (Status refusal = ContentPath::Check(path); !refusal) {
        Error(parent, "prefab", refusal.error);
        return nullptr;
    }
    if (!_resources) {
        Error(parent, "prefab", "nested templates need the Resources system; \"" + path + "\" is left out");
        return nullptr;
    }
    // This can load other files recursively. If a template contains itself, directly or through
    // others, Resources finds the file still loading and returns null, which ends the recursion
    // here.
    std::shared_ptr<Prefab> nested = _resources->Load<Prefab>(path);
    if (!nested) {
        Error(parent, "prefab", "the nested template \"" + path + "\" is missing or could not be loaded; the instance is left out");
        return nullptr;
    }
    // Passing false keeps the copy under construction, so no Awake runs on what is still prototype
    // data.
    SceneObject* o = CloneObject(nested->root(), _prefab.prototypeScene(), parent, false);
    // Applied on top of the clone, so a key missing from the instance keeps the nested template's
    // value, not the general default.
    ReadProperties(j, *o, true);
    if (auto it = j.find("fields"); it != j.end()) ReadOverrides(*it, *o);
    return o;
}

// Handles the keys that set the object itself. "components", "children", "prefab" and "fields"
// pass the key check but match no branch below, as the callers read them. A value of the wrong
// type is reported and the object keeps what it had.
void PrefabReader::ReadProperties(const json& j, SceneObject& o, bool instance) {
    for (auto& [key, v] : j.items()) {
        if (!IsObjectKey(key, instance)) {
            Error(&o, key, instance ? "unknown key of a nested instance (components and children cannot be added to one)"
                                    : "unknown key of an object");
            continue;
        }
        Transform* t = o.transform();
        Vector3 vec;
        // A plain object got its name on creation, so only the type is checked for it. An instance
        // still bears the name of the cloned root and is renamed here.
        if (key == "name") {
            if (!v.is_string()) Error(&o, key, "expected a string, got " + JsonPreview(v));
            else if (instance) o.SetName(v.get<std::string>());
        } else if (key == "active") {
            if (!v.is_boolean()) Error(&o, key, "expected true or false, got " + JsonPreview(v));
            else o.SetActive(v.get<bool>());
        } else if (key == "layer") {
            // The type test must stay first: get<int64_t> throws on a string, and a fraction such
            // as 2.5 would be cut to 2. The range is tested in 64 bits, before the value is
            // narrowed to int.
            if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 31)
                Error(&o, key, "expected a layer number 0..31, got " + JsonPreview(v));
            else o.layer = v.get<int>();
        } else if (key == "tag") {
            if (!v.is_string()) Error(&o, key, "expected a string, got " + JsonPreview(v));
            else o.tag = v.get<std::string>();
        } else if (key == "position") {
            if (!ReadVector(v, vec, 0.0f, false)) Error(&o, key, "expected [x, y] or [x, y, z], got " + JsonPreview(v));
            else t->SetLocalPosition(vec);
        } else if (key == "rotation") {
            if (!ReadVector(v, vec, 0.0f, false)) Error(&o, key, "expected Euler degrees [x, y, z], got " + JsonPreview(v));
            else t->SetLocalEulerAngles(vec);
        } else if (key == "scale") {
            if (!ReadVector(v, vec, 1.0f, true)) Error(&o, key, "expected a number or [x, y, z], got " + JsonPreview(v));
            else t->SetLocalScale(vec);
        }
    }
}

void PrefabReader::ReadComponents(const json& list, SceneObject& o) {
    if (!list.is_array()) {
        Error(&o, "components", "expected a list, got " + std::string(list.type_name()));
        return;
    }
    const ComponentRegistry& registry = ComponentRegistry::Instance();
    for (size_t i = 0; i < list.size(); ++i) {
        const json& e = list[i];
        std::string at = "components[" + std::to_string(i) + "]";
        // The order of the tests matters: contains guards the const lookup of "type" after it.
        if (!e.is_object() || !e.contains("type") || !e["type"].is_string()) {
            Error(&o, at, "expected {\"type\": \"ComponentName\", ...}; the component is left out");
            continue;
        }
        std::string type = e["type"].get<std::string>();
        const ComponentTypeInfo* info = registry.Find(type);
        if (!info) {
            Error(&o, at, "unknown component type \"" + type + "\"; the component is left out");
            continue;
        }
        // The component is still owned here, and its enabled flag is set before it joins the
        // object. A bad key in the entry is reported without dropping the component.
        std::unique_ptr<Component> c = registry.Create(type);
        for (auto& [key, v] : e.items()) {
            if (key == "type" || key == "fields") continue;
            if (key == "enabled" && v.is_boolean()) c->SetEnabled(v.get<bool>());
            else if (key == "enabled") Error(&o, type + ".enabled", "expected true or false, got " + JsonPreview(v));
            else Error(&o, type, "unknown key \"" + key + "\" of a component");
        }
        // Ownership moves to the object; the raw pointer serves to fill the fields. Queued
        // references keep addresses for later, so the component must stay alive until ResolveRefs
        // has run.
        Component* raw = o.AddComponent(std::move(c));
        if (auto it = e.find("fields"); it != e.end()) ReadFields(*it, *raw, *info, o);
    }
}

// Shared by new components and by overrides of nested ones. Only the fields named in the JSON are
// touched, so the others keep their constructed or cloned value.
void PrefabReader::ReadFields(const json& fields, Component& c, const ComponentTypeInfo& info, const SceneObject& o) {
    if (!fields.is_object()) {
        Error(&o, info.name, "\"fields\" must be an object of field values");
        return;
    }
    for (auto& [key, v] : fields.items()) {
        std::string where = info.name + "." + key;
        const FieldInfo* f = info.FindField(key);
        if (!f) {
            Error(&o, where, "unknown field of " + info.name);
            continue;
        }
        if (Status read = FieldJson::Read(*f, c, v, _refs, where); !read) Error(&o, where, read.error);
        // Keeps _refOwners parallel to _refs. If a list field raises the queue from 3 to 5
        // entries, slots 3 and 4 get this object and the earlier owners stay. It runs after a
        // failed read too, so references queued before the failure still have an owner.
        _refOwners.resize(_refs.size(), &o);
    }
}

void PrefabReader::ReadOverrides(const json& overrides, SceneObject& instanceRoot) {
    if (!overrides.is_object()) {
        Error(&instanceRoot, "fields", "expected {\"ChildPath:Component\": {field: value}}");
        return;
    }
    for (auto& [key, v] : overrides.items()) {
        // Splits at the last colon, so an object name may contain one. "Edge/Inner:BoxCollider2D"
        // gives the path "Edge/Inner" and the type "BoxCollider2D"; ":LevelWall" gives an empty
        // path, meaning the instance root.
        size_t colon = key.rfind(':');
        if (colon == std::string::npos) {
            Error(&instanceRoot, key, "an override is named \"ChildPath:Component\" (\":Component\" for the root)");
            continue;
        }
        std::string path = key.substr(0, colon), type = key.substr(colon + 1);
        SceneObject* target = path.empty() ? &instanceRoot : instanceRoot.Find(path);
        if (!target) {
            Error(&instanceRoot, key, "no child \"" + path + "\" in the nested template");
            continue;
        }
        // The first component with the name wins, so a second one of the same type on that object
        // cannot be reached by an override. The null test on registryName must precede the
        // comparison with a string.
        Component* comp = nullptr;
        for (auto& c : target->components())
            if (c->registryName() && type == c->registryName()) {
                comp = c.get();
                break;
            }
        if (!comp || !ComponentRegistry::Instance().InfoOf(*comp)) {
            Error(target, key, "the object has no " + type + " component to override");
            continue;
        }
        // Passing the target makes messages name the child. References set here are still looked
        // up from the root of the file being read, not from the instance.
        ReadFields(v, *comp, *ComponentRegistry::Instance().InfoOf(*comp), *target);
    }
}

void PrefabReader::ReadChildren(const json& list, SceneObject& o) {
    if (!list.is_array()) {
        Error(&o, "children", "expected a list, got " + std::string(list.type_name()));
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const json& e = list[i];
        if (!e.is_object()) {
            Error(&o, "children[" + std::to_string(i) + "]", "a child must be an object; it is left out");
            continue;
        }
        // The results can be ignored: a created child is already attached to its parent, and a
        // null one has been reported and is simply absent.
        if (e.contains("prefab")) ReadInstance(e, &o);
        else ReadObject(e, &o, "Object");
    }
}

// Runs once, after the tree is built. Each path is looked up from the template root, whichever
// object holds the field, and index i pairs a reference with its owner for the messages.
void PrefabReader::ResolveRefs() {
    for (size_t i = 0; i < _refs.size(); ++i) {
        const auto& r = _refs[i];
        const SceneObject* owner = _refOwners[i];
        SceneObject* target = r.path.empty() ? _root : _root->Find(r.path);
        if (!target) {
            Error(owner, r.where, "reference \"" + r.path + "\" names no object in the template; it stays null");
            continue;
        }
        // setRef gets the object even for a component field, and a false result is reported as the
        // object lacking the wanted kind.
        if (!r.field->setRef(r.address, target)) {
            std::string kind = r.field->refType ? KindName(*r.field->refType) : r.field->refTypeName;
            Error(owner, r.where, "reference \"" + r.path + "\": object " + target->Path() + " has no " + kind + "; it stays null");
        }
    }
    // The entries hold raw field addresses, of no use once the references are set.
    _refs.clear();
    _refOwners.clear();
}

}  // namespace eng
