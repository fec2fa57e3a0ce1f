/*
 * Turns a live object tree into JSON text that PrefabReader can read back. WriteObject recurses
 * from the root through the children, and RelativePath turns each reference into a path from that
 * same root. Values equal to the reader's defaults are left out of the object's own properties, so
 * the defaults here and there must agree.
 */
#include "engine/content/PrefabWriter.h"


#include <nlohmann/json.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/FieldJson.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Files.h"

namespace eng::PrefabWriter {

using ojson = nlohmann::ordered_json;

namespace {

// Path of `o` relative to `root` ("" for the root), or nothing when o is outside root's tree.
std::optional<std::string> RelativePath(const SceneObject& root, const Object* target) {
    // A target may be an object or a component; a component is represented by the object it sits
    // on.
    const SceneObject* o = dynamic_cast<const SceneObject*>(target);
    if (!o)
        if (auto* c = dynamic_cast<const Component*>(target)) o = c->sceneObject();
    if (!o) return std::nullopt;
    std::string path;
    // Builds the path from the target upwards: "Hand", then "Player/Hand", until the root is met,
    // whose own name is not included. Running out of parents means that the target lies outside
    // the tree.
    for (; o; o = o->parent()) {
        if (o == &root) return path;
        path = path.empty() ? o->name() : o->name() + "/" + path;
    }
    return std::nullopt;
}

ojson Vec(Vector3 v) { return ojson::array({FieldJson::Number(v.x), FieldJson::Number(v.y), FieldJson::Number(v.z)}); }

// The ordered JSON type keeps keys in the order they are added, so "name" comes first. `root`
// stays the same through the recursion because references are relative to the template root, not
// to `o`.
ojson WriteObject(const SceneObject& o, const SceneObject& root) {
    ojson j;
    j["name"] = o.name();
    if (!o.activeSelf()) j["active"] = false;
    if (o.layer != 0) j["layer"] = o.layer;
    if (o.tag != "Untagged") j["tag"] = o.tag;
    Transform* t = o.transform();
    if (t->localPosition() != Vector3::zero()) j["position"] = Vec(t->localPosition());
    if (t->localRotation() != Quaternion::identity()) j["rotation"] = Vec(t->localEulerAngles());
    if (t->localScale() != Vector3::one()) j["scale"] = Vec(t->localScale());

    auto pathOf = [&](const Object* target) -> std::optional<std::string> {
        auto p = RelativePath(root, target);
        if (!p) Log::Warning("[PrefabWriter] " + o.Path() + ": a reference leaves the saved tree; it is written as null");
        return p;
    };
    ojson comps = ojson::array();
    for (auto& c : o.components()) {
        // The transform is already covered by position, rotation and scale, and a component about
        // to be destroyed is not saved.
        if (c.get() == t || c->IsDestroyRequested()) continue;
        const ComponentTypeInfo* info = ComponentRegistry::Instance().InfoOf(*c);
        if (!info) {
            Log::Warning("[PrefabWriter] " + o.Path() + ": component " + c->TypeName() + " is not registered; it is left out");
            continue;
        }
        ojson cj;
        cj["type"] = info->name;
        if (!c->enabled()) cj["enabled"] = false;
        ojson fields = ojson::object();
        // Unlike the object's properties, every registered field is written, even at its default.
        for (auto& f : info->fields) fields[f.name] = FieldJson::Write(f, *c, pathOf);
        if (!fields.empty()) cj["fields"] = std::move(fields);
        comps.push_back(std::move(cj));
    }
    if (!comps.empty()) j["components"] = std::move(comps);
    ojson children = ojson::array();
    for (size_t i = 0; i < o.childCount(); ++i)
        if (!o.GetChild(i)->IsDestroyRequested()) children.push_back(WriteObject(*o.GetChild(i), root));
    if (!children.empty()) j["children"] = std::move(children);
    return j;
}

}  // namespace

std::string ToJson(const SceneObject& root, int indent) { return WriteObject(root, root).dump(indent); }

Status Save(const SceneObject& root, const std::string& filePath) {
    // A failure is logged and also returned, so the caller can react without logging it again.
    Status status = Files::WriteAtomic(filePath, ToJson(root) + "\n");
    if (!status) Log::Error("[PrefabWriter.Save] " + status.error);
    return status;
}

}  // namespace eng::PrefabWriter
