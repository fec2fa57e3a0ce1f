/*
 * Links objects into a scene tree and tells the scene when activity may have changed. Effective
 * activity is worked out by walking up the parents rather than stored, so a toggle revisits the
 * whole subtree and hands its components to Scene::RefreshComponent. A new component takes the
 * same route once it is registered.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace eng {

SceneObject::SceneObject(Scene* scene, std::string name) : _scene(scene) {
    SetName(std::move(name));
    ++_scene->_objectCount;
}

SceneObject::~SceneObject() {
    // Children go first, so this object's components, its transform among them, still exist while
    // a child is torn down.
    _children.clear();
    while (!_components.empty()) _components.pop_back();  // the transform goes last
    --_scene->_objectCount;
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->_parent)
        if (!o->_activeSelf) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshSubtree();
}

void SceneObject::RefreshSubtree() {
    // Snapshot first: callbacks may add, move or destroy objects while we go.
    std::vector<Ref<Component>> comps;
    std::vector<const SceneObject*> stack{this};
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->_components) comps.emplace_back(c.get());
        // Pushed in reverse so the first child is popped first: with children A and B the order is
        // this object, A's subtree, then B's.
        for (auto it = o->_children.rbegin(); it != o->_children.rend(); ++it) stack.push_back(it->get());
    }
    for (auto& c : comps)
        if (c) _scene->RefreshComponent(c.get());
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const SceneObject* next = nullptr;
        for (auto& ch : cur->_children)
            if (ch->name() == part) {
                next = ch.get();
                break;
            }
        // Only the first child with a matching name is followed: if two are called A and just the
        // second holds B, "A/B" gives nullptr.
        cur = next;
    }
    return const_cast<SceneObject*>(cur == this ? nullptr : cur);
}

int SceneObject::SiblingIndex() const {
    auto& sib = const_cast<Scene*>(_scene)->SiblingsOf(const_cast<SceneObject*>(this));
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return static_cast<int>(i);
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& sib = _scene->SiblingsOf(this);
    int from = SiblingIndex();
    if (from < 0) return;
    index = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
    // The index is the final position, counted after removal: moving A to 2 in A, B, C, D leaves
    // B, C, D and then gives B, C, A, D.
    auto self = std::move(sib[from]);
    sib.erase(sib.begin() + from);
    sib.insert(sib.begin() + index, std::move(self));
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Set before the refresh, because callbacks run there and Component::GetComponent returns
    // nullptr without an owner.
    raw->_owner = this;
    _components.push_back(std::move(c));
    _scene->Register(raw);
    _scene->RefreshComponent(raw);
    return raw;
}

std::string SceneObject::Path() const {
    std::string p = name();
    for (const SceneObject* o = _parent; o; o = o->_parent) p = o->name() + "/" + p;
    return p;
}

}  // namespace eng
