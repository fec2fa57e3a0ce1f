// eng::SceneObject: a node of the scene tree. It has a Transform (always its first component), a
// name, a layer (0..31), a tag, an active flag and components; it owns its components and its child
// objects. Create objects through Scene::CreateObject, destroy them through Scene::Destroy (deferred
// to the end of the frame). Keep references across frames as Ref<SceneObject> / Ref<T>.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {

class Scene;
class Transform;

class SceneObject final : public Object {
public:
    ~SceneObject() override;

    Scene* scene() const { return _scene; }
    Transform* transform() const { return _transform; }
    int layer = 0;
    std::string tag = "Untagged";

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    // Activates or deactivates this object; enable/disable callbacks run at once for the subtree.
    void SetActive(bool active);

    // Hierarchy (the transform forwards to these).
    SceneObject* parent() const { return _parent; }
    size_t childCount() const { return _children.size(); }
    SceneObject* GetChild(size_t i) const { return i < _children.size() ? _children[i].get() : nullptr; }
    // Descendant by child names separated by '/', or nullptr.
    SceneObject* Find(std::string_view path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);

    // Components. AddComponent runs Awake/OnEnable at once when the object is active.
    template <class T>
    T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T*>(AddComponent(std::unique_ptr<Component>(new T())));
    }
    Component* AddComponent(std::unique_ptr<Component> c);
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (!c->_destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : _components)
            if (!c->_destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    // This object first, then descendants depth-first; inactive descendants only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : _children)
            if (includeInactive || ch->_activeSelf)
                if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        GetComponents<T>(out);
        for (auto& ch : _children)
            if (includeInactive || ch->_activeSelf) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->_parent)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    // Path of names from the root, "Root/Child/Leaf": used in error messages.
    std::string Path() const;

private:
    friend class Scene;
    friend class Transform;
    explicit SceneObject(Scene* scene, std::string name);
    void RefreshSubtree();

    Scene* _scene;
    Transform* _transform = nullptr;
    SceneObject* _parent = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<SceneObject>> _children;
    bool _activeSelf = true;
    bool _constructing = false;  // callbacks wait until a clone is complete
};

template <class T>
T* Component::GetComponent() const {
    return _owner ? _owner->GetComponent<T>() : nullptr;
}

}  // namespace eng
