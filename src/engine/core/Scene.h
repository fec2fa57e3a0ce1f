// eng::Scene: owns the root scene objects, creates and destroys objects and components, and walks
// the live components for each phase of the frame. The tree is never changed while it is walked:
// destroys are deferred to the end of the frame, and components added during a phase join the walk
// at the next one.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace eng {

class Engine;

class Scene {
public:
    explicit Scene(Engine* engine = nullptr) : _engine(engine) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine* engine() const { return _engine; }

    // A new active object under `parent` (nullptr: a root), at the parent's origin.
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    // Same, but callbacks of the new subtree wait until FinishConstruction (for template cloning:
    // every field and reference is in place before any Awake runs).
    SceneObject* CreateObjectUnderConstruction(std::string name, SceneObject* parent);
    void FinishConstruction(SceneObject* root);

    // Deferred destroy: the object (with its subtree) or component goes at the end of this frame.
    void Destroy(Object* target);
    // Destroys now. Never call it from inside a walk over the same objects.
    void DestroyImmediate(Object* target);
    // Carries out the deferred destroys (end of frame). Destroys requested by OnDestroy run too.
    void FlushDestroys();
    // Destroys every object now, with their OnDisable/OnDestroy (shutdown). The scene stays usable
    // while it runs, so those callbacks may still reach it.
    void Clear();

    void Reparent(SceneObject* obj, SceneObject* newParent, bool worldPositionStays);

    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return _roots; }
    // First root-level or nested object with this name path ("A/B"), or nullptr.
    SceneObject* Find(std::string_view path) const;

    // Frame phases over live, enabled components of active objects.
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunFixedUpdates();
    void BroadcastApplicationPause(bool paused);
    // Calls fn for every live component (in creation order); used by engine systems.
    void ForEachComponent(const std::function<void(Component&)>& fn);

    size_t objectCount() const { return _objectCount; }
    size_t componentCount() const { return _live.size() - _holes; }

    // Runs Awake/OnEnable/OnDisable as the component's state now requires.
    void RefreshComponent(Component* c);

private:
    friend class SceneObject;
    void Register(Component* c);
    void DestroyObjectNow(SceneObject* obj);
    void DestroyComponentNow(Component* c);
    void CallOnDestroy(SceneObject* obj);
    std::vector<std::unique_ptr<SceneObject>>& SiblingsOf(SceneObject* obj);
    void Compact();

    Engine* _engine;
    std::vector<std::unique_ptr<SceneObject>> _roots;
    std::vector<Component*> _live;  // creation order; nullptr where destroyed (compacted at frame end)
    size_t _holes = 0;
    std::vector<Ref<Object>> _pendingDestroy;
    size_t _objectCount = 0;
    bool _clearing = false;
};

}  // namespace eng
