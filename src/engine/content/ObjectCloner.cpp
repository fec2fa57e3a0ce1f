/*
 * Copies an object with its subtree into a scene. The source tree is first flattened into a list,
 * then each entry gets a clone with its components, while a map records which clone stands for
 * which source object or component. Last, references that point into the source tree are turned to
 * the clones through that map. Components are copied through their registered fields, so state
 * that is not registered starts at the new component's defaults.
 */
#include "engine/content/ObjectCloner.h"

#include <unordered_map>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace eng {

namespace {

using CloneMap = std::unordered_map<const Object*, Object*>;

struct Node {
    const SceneObject* source;
    int parent;  // index into the node list; -1 for the root
};

// The whole source tree first, so cloning into the source's own subtree cannot feed itself.
void Collect(const SceneObject& o, int parent, std::vector<Node>& out) {
    // Taken before the push, so it is this object's own index. Parents come before their children:
    // A with children B and D, and C under B, gives A -1, B 0, C 1, D 0. A child marked for
    // destruction is left out with its whole subtree.
    int self = static_cast<int>(out.size());
    out.push_back({&o, parent});
    for (size_t i = 0; i < o.childCount(); ++i)
        if (const SceneObject* ch = o.GetChild(i); !ch->IsDestroyRequested()) Collect(*ch, self, out);
}

bool HasRefs(const FieldInfo& f) {
    if (f.kind == FieldKind::ObjectRef || f.kind == FieldKind::ComponentRef) return true;
    return f.kind == FieldKind::List && f.element && HasRefs(*f.element);
}

// Call this only for fields that pass HasRefs; other kinds have no getRef.
void Remap(const FieldInfo& f, void* field, const CloneMap& map) {
    if (f.kind == FieldKind::List) {
        size_t n = f.listSize(field);
        for (size_t i = 0; i < n; ++i) Remap(*f.element, f.listAt(field, i), map);
        return;
    }
    Object* target = f.getRef(field);
    if (!target) return;
    // A target that is not in the map, such as an object outside the source tree, stays as copied,
    // so source and clone share it.
    if (auto it = map.find(target); it != map.end()) f.assignRef(field, it->second);
}

void CopyObject(const SceneObject& src, SceneObject& dst) {
    dst.layer = src.layer;
    dst.tag = src.tag;
    dst.SetActive(src.activeSelf());
    Transform* s = src.transform();
    Transform* d = dst.transform();
    d->SetLocalPosition(s->localPosition());
    d->SetLocalRotation(s->localRotation());
    d->SetLocalScale(s->localScale());
}

}  // namespace

SceneObject* CloneObject(const SceneObject& source, Scene& scene, SceneObject* parent, bool finishConstruction) {
    const ComponentRegistry& registry = ComponentRegistry::Instance();
    std::vector<Node> nodes;
    Collect(source, -1, nodes);

    std::vector<SceneObject*> clones(nodes.size());
    std::vector<std::pair<const ComponentTypeInfo*, Component*>> withRefs;
    CloneMap map;
    map.reserve(nodes.size() * 3);
    for (size_t i = 0; i < nodes.size(); ++i) {
        const SceneObject& src = *nodes[i].source;
        // The parent's clone already exists here, because its index is lower than `i`.
        SceneObject* dst = i == 0 ? scene.CreateObjectUnderConstruction(src.name(), parent)
                                  : scene.CreateObject(src.name(), clones[static_cast<size_t>(nodes[i].parent)]);
        clones[i] = dst;
        CopyObject(src, *dst);
        map[&src] = dst;
        // Transforms are mapped here because the component loop skips them; without this, a
        // reference to a Transform would still point at the source's.
        map[src.transform()] = dst->transform();
        for (auto& c : src.components()) {
            if (c.get() == src.transform() || c->IsDestroyRequested()) continue;
            const ComponentTypeInfo* info = registry.InfoOf(*c);
            if (!info) {
                Log::Warning("[Instantiate] " + src.Path() + ": component " + c->TypeName() +
                             " is not in the component registry, so the clone has none");
                continue;
            }
            std::unique_ptr<Component> copy = info->create();
            copy->SetRegistryName(info->name.c_str());
            copy->SetEnabled(c->enabled());
            for (auto& f : info->fields) f.copy(*c, *copy);
            Component* raw = dst->AddComponent(std::move(copy));
            map[c.get()] = raw;
            for (auto& f : info->fields)
                if (HasRefs(f)) {
                    withRefs.emplace_back(info, raw);
                    // One entry per component is enough: the pass below goes through all its
                    // fields again.
                    break;
                }
        }
    }
    // Remapping waits until the whole tree is cloned, since a component on the root may refer to a
    // child that has no clone yet when the root is copied. It also comes before
    // FinishConstruction, so that step sees the final references.
    for (auto& [info, comp] : withRefs)
        for (auto& f : info->fields)
            if (HasRefs(f)) Remap(f, f.address(*comp), map);
    if (finishConstruction) scene.FinishConstruction(clones[0]);
    return clones[0];
}

// `parent` must belong to a scene, as its scene pointer is dereferenced unchecked.
SceneObject* Instantiate(const SceneObject& source, SceneObject& parent) {
    return CloneObject(source, *parent.scene(), &parent, true);
}

SceneObject* Instantiate(const SceneObject& source, Scene& scene) { return CloneObject(source, scene, nullptr, true); }

}  // namespace eng
