/*
 * Builds and tears down the object tree and calls the component callbacks, each through Guarded.
 * RefreshComponent decides when Awake, OnEnable and OnDisable run, and RunStarts must come before
 * the update walks, which skip components that have not started. The walks share _live, a list of
 * raw pointers in creation order. Destroying a component only nulls its slot there, so a walk in
 * progress keeps its indices; Compact closes the gaps once the pending destroys have been carried
 * out.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace eng {

namespace {
// Component callbacks never take the frame down: a failure is logged and the walk goes on.
template <class F>
void Guarded(Component* c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        // The component type and callback name become the stack text, such as "Mover.Update".
        Log::Exception(e, std::string(c->TypeName()) + "." + what);
    } catch (...) {
        Log::Exception("unknown", "non-standard exception", std::string(c->TypeName()) + "." + what);
    }
}

}  // namespace

Scene::~Scene() { Clear(); }

void Scene::Clear() {
    // Tested afresh each round, so roots created by OnDisable or OnDestroy handlers are destroyed
    // too.
    _clearing = true;
    while (!_roots.empty()) DestroyObjectNow(_roots.back().get());
    _pendingDestroy.clear();
    Compact();
    _clearing = false;
}

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
    auto obj = std::unique_ptr<SceneObject>(new SceneObject(this, std::move(name)));
    SceneObject* raw = obj.get();
    auto t = std::make_unique<Transform>();
    raw->_transform = t.get();
    t->_owner = raw;
    raw->_components.push_back(std::move(t));
    Register(raw->_transform);
    raw->_parent = parent;
    (parent ? parent->_children : _roots).push_back(std::move(obj));
    // Comes last because the checks inside climb the parent chain: the object must already hang in
    // the tree. Under a parent still in construction, this call does nothing yet.
    RefreshComponent(raw->_transform);
    return raw;
}

SceneObject* Scene::CreateObjectUnderConstruction(std::string name, SceneObject* parent) {
    auto obj = std::unique_ptr<SceneObject>(new SceneObject(this, std::move(name)));
    SceneObject* raw = obj.get();
    // Set before the object joins the tree, so that RefreshComponent returns early for this object
    // and everything below it.
    raw->_constructing = true;
    auto t = std::make_unique<Transform>();
    raw->_transform = t.get();
    t->_owner = raw;
    raw->_components.push_back(std::move(t));
    Register(raw->_transform);
    raw->_parent = parent;
    (parent ? parent->_children : _roots).push_back(std::move(obj));
    return raw;
}

void Scene::FinishConstruction(SceneObject* root) {
    if (!root) return;
    // Clears the flag on this object only; if an ancestor is still under construction,
    // RefreshComponent keeps holding the callbacks back.
    root->_constructing = false;
    root->RefreshSubtree();
}

void Scene::Register(Component* c) {
    // The component remembers its slot, so destroying it can null the entry without a search.
    c->_liveIndex = _live.size();
    _live.push_back(c);
}

void Scene::RefreshComponent(Component* c) {
    if (c->_destroyed || !c->_owner) return;
    SceneObject* obj = c->_owner;
    for (const SceneObject* o = obj; o; o = o->_parent)
        if (o->_constructing) return;
    if (obj->activeInHierarchy() && !c->_awoken) {
        // Set before the call, so a refresh triggered from inside Awake does not run Awake again.
        // The enabled flag plays no part here: a disabled component on an active object still
        // awakes, but gets no OnEnable.
        c->_awoken = true;
        Guarded(c, "Awake", [&] { c->Awake(); });
        if (c->_destroyed) return;
    }
    // Worked out after Awake, which may itself have disabled the component or deactivated its
    // object.
    bool want = c->_enabled && c->_awoken && obj->activeInHierarchy();
    if (want && !c->_enabledState) {
        c->_enabledState = true;
        Guarded(c, "OnEnable", [&] { c->OnEnable(); });
    } else if (!want && c->_enabledState) {
        c->_enabledState = false;
        Guarded(c, "OnDisable", [&] { c->OnDisable(); });
        if (_engine) _engine->scheduler().StopAll(c);
    }
}

void Scene::Destroy(Object* target) {
    if (!target || target->IsDestroyRequested()) return;
    if (auto* t = dynamic_cast<Transform*>(target)) {
        Log::Error("[Scene.Destroy] a Transform cannot be destroyed; destroy its object " +
                   t->sceneObject()->Path() + " instead");
        return;
    }
    // The mark makes a second request for the same target a no-op. It does not stop callbacks: the
    // frame walks test _enabledState, so the target keeps running until the flush.
    target->MarkDestroyRequested();
    _pendingDestroy.emplace_back(target);
}

void Scene::DestroyImmediate(Object* target) {
    if (!target) return;
    if (auto* obj = dynamic_cast<SceneObject*>(target)) {
        DestroyObjectNow(obj);
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        DestroyComponentNow(c);
    }
}

void Scene::FlushDestroys() {
    while (!_pendingDestroy.empty()) {
        // Handlers may call Destroy and grow the list, so each round works on a list moved out of
        // the member, and the outer loop picks up what was added. An entry whose target already
        // went, for instance with its parent, reads as null and is skipped.
        auto pending = std::move(_pendingDestroy);
        _pendingDestroy.clear();
        for (auto& r : pending)
            if (Object* o = r.get()) DestroyImmediate(o);
    }
    Compact();
}

std::vector<std::unique_ptr<SceneObject>>& Scene::SiblingsOf(SceneObject* obj) {
    return obj->_parent ? obj->_parent->_children : _roots;
}

void Scene::CallOnDestroy(SceneObject* root) {
    // Held as Ref because a callback may delete components that come later in the list.
    std::vector<Ref<Component>> comps;
    std::vector<SceneObject*> stack{root};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->_components) comps.emplace_back(c.get());
        // Pushed in reverse so that the first child is popped first: a root with children A and B
        // yields its own components, then those of A's whole subtree, then B's.
        for (auto it = o->_children.rbegin(); it != o->_children.rend(); ++it) stack.push_back(it->get());
    }
    // Two passes: OnDisable runs through the whole subtree before the first OnDestroy.
    for (auto& r : comps) {
        Component* c = r.get();
        if (c && c->_enabledState) {
            c->_enabledState = false;
            Guarded(c, "OnDisable", [&] { c->OnDisable(); });
        }
    }
    for (auto& r : comps) {
        Component* c = r.get();
        if (!c || c->_destroyed) continue;
        // Set before OnDestroy, so a nested or repeated pass over this subtree does not call it
        // twice.
        c->_destroyed = true;
        if (_engine) _engine->scheduler().StopAll(c);
        if (c->_awoken) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
        if (c->_liveIndex < _live.size() && _live[c->_liveIndex] == c) {
            _live[c->_liveIndex] = nullptr;
            ++_holes;
        }
    }
}

void Scene::DestroyObjectNow(SceneObject* obj) {
    Ref<SceneObject> keep(obj);
    obj->MarkDestroyRequested();
    CallOnDestroy(obj);
    if (!keep) return;  // a callback destroyed it already
    // Callbacks may have moved it; find where it hangs now.
    auto& sib = SiblingsOf(obj);
    auto it = std::find_if(sib.begin(), sib.end(), [&](auto& p) { return p.get() == obj; });
    if (it == sib.end()) return;
    // Ownership leaves the sibling list before the object is deleted, so the list is already
    // consistent when destructors run.
    std::unique_ptr<SceneObject> doomed = std::move(*it);
    sib.erase(it);
    CallOnDestroy(doomed.get());  // children added by OnDestroy handlers go too
    doomed.reset();
}

void Scene::DestroyComponentNow(Component* c) {
    if (!c || !c->_owner) return;
    // An object keeps its Transform for life; the request is dropped without a message.
    if (c == c->_owner->_transform) return;
    SceneObject* obj = c->_owner;
    c->MarkDestroyRequested();
    if (c->_enabledState) {
        c->_enabledState = false;
        Guarded(c, "OnDisable", [&] { c->OnDisable(); });
    }
    if (!c->_destroyed) {
        c->_destroyed = true;
        if (_engine) _engine->scheduler().StopAll(c);
        if (c->_awoken) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
    }
    if (c->_liveIndex < _live.size() && _live[c->_liveIndex] == c) {
        _live[c->_liveIndex] = nullptr;
        ++_holes;
    }
    auto& comps = obj->_components;
    // Looked up only now, since the callbacks above may have added or removed components and
    // shifted positions. Erasing the entry deletes the component.
    auto it = std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == c; });
    if (it != comps.end()) comps.erase(it);
}

void Scene::Compact() {
    if (_holes == 0) return;
    std::erase(_live, nullptr);
    // Slots after a gap have moved: [A, null, B] becomes [A, B], and B's index drops from 2 to 1.
    // That shift is why this must not run during a walk over _live.
    for (size_t i = 0; i < _live.size(); ++i) _live[i]->_liveIndex = i;
    _holes = 0;
}

void Scene::Reparent(SceneObject* obj, SceneObject* newParent, bool worldPositionStays) {
    if (obj->_parent == newParent) return;
    // Climbs from the new parent to its root; meeting obj on the way means the move would close a
    // loop and cut the subtree off from the roots.
    for (SceneObject* p = newParent; p; p = p->_parent)
        if (p == obj) {
            Log::Error("[Transform.SetParent] cannot put " + obj->Path() + " under its own descendant " +
                       newParent->Path());
            return;
        }
    Transform* t = obj->transform();
    // The world pose is read while the old parent still applies.
    Vector3 pos = t->position();
    Quaternion rot = t->rotation();
    Vector3 scale = t->lossyScale();
    // Must precede the change of _parent, which decides whose list this returns.
    auto& from = SiblingsOf(obj);
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == obj; });
    std::unique_ptr<SceneObject> moving = std::move(*it);
    from.erase(it);
    obj->_parent = newParent;
    (newParent ? newParent->_children : _roots).push_back(std::move(moving));
    if (worldPositionStays) {
        t->SetPosition(pos);
        t->SetRotation(rot);
        Vector3 ps = newParent ? newParent->transform()->lossyScale() : Vector3::one();
        // Divides out the new parent's scale per axis: world scale 6 under a parent scale of 2
        // gives local 3. A parent axis of 0 cannot be divided out, so the world value is used as
        // it is.
        t->SetLocalScale({ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                          ps.z != 0 ? scale.z / ps.z : scale.z});
    }
    // The new parent chain may be active where the old one was not, or the reverse.
    obj->RefreshSubtree();
}

SceneObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& r : _roots) {
        if (r->name() != first) continue;
        if (slash == std::string_view::npos) return r.get();
        // Several roots may share a name: if this one lacks the rest of the path, the search goes
        // on. "A/B/C" looks for "B/C" under each root named "A".
        if (SceneObject* f = r->Find(path.substr(slash + 1))) return f;
    }
    return nullptr;
}

void Scene::RunStarts() {
    // The size is read again at each step, so components added by a Start handler can start in
    // this same pass.
    for (size_t i = 0; i < _live.size(); ++i) {
        Component* c = _live[i];
        if (c && !c->_started && c->_enabledState) {
            // Set before the call, so a Start that throws is logged and not tried again.
            c->_started = true;
            Guarded(c, "Start", [&] { c->Start(); });
        }
    }
}

void Scene::RunUpdates() {
    // Fixed up front, so components added during the walk wait for a later one. Indexing, unlike
    // iterators, survives the list growing underneath.
    size_t n = _live.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = _live[i];
        if (c && c->_started && c->_enabledState) Guarded(c, "Update", [&] { c->Update(); });
    }
}

void Scene::RunLateUpdates() {
    size_t n = _live.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = _live[i];
        if (c && c->_started && c->_enabledState) Guarded(c, "LateUpdate", [&] { c->LateUpdate(); });
    }
}

void Scene::RunFixedUpdates() {
    size_t n = _live.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = _live[i];
        if (c && c->_started && c->_enabledState) Guarded(c, "FixedUpdate", [&] { c->FixedUpdate(); });
    }
}

void Scene::BroadcastApplicationPause(bool paused) {
    size_t n = _live.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = _live[i];
        // No test of _started here: an enabled component can receive this before its Start.
        if (c && c->_enabledState) Guarded(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
    }
}

void Scene::ForEachComponent(const std::function<void(Component&)>& fn) {
    size_t n = _live.size();
    // Disabled and not yet awoken components are passed as well. fn runs without Guarded, so an
    // exception from it ends the walk and reaches the caller.
    for (size_t i = 0; i < n; ++i)
        if (Component* c = _live[i]) fn(*c);
}

}  // namespace eng
