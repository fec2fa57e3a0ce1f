// eng::Component: behaviour attached to a scene object. Override only the callbacks you need; the
// engine calls them in the frame order documented in Engine.h:
//
//   Awake       once, when the object is first active (after a whole template has been cloned)
//   OnEnable    each time the component becomes enabled and its object active in the hierarchy
//   Start       once, before the first Update, if enabled
//   FixedUpdate every physics step;  Update every frame;  LateUpdate after every frame's Updates
//   OnDisable   each time it stops being enabled-and-active (also before OnDestroy)
//   OnDestroy   once, when the component or its object is destroyed (end of frame)
//   contact, trigger and joint-break callbacks after each physics step; OnApplicationPause
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {

class Engine;
class SceneObject;
class Transform;
struct Collision2D;
class Collider2D;
class Joint2D;
struct Collision;
class Collider;

// Identifies a routine started on a component's scheduler; 0 is none.
using RoutineId = uint64_t;

class Component : public Object {
public:
    ~Component() override;

    SceneObject* sceneObject() const { return _owner; }
    // The engine that runs this component's scene: every object reaches its engine this way. Only
    // components of a template's prototype have none (hasEngine() false); engine() on one of those
    // is a programmer error that ends the process with a message naming the component.
    Engine& engine() const;
    bool hasEngine() const;
    Transform* transform() const;
    bool enabled() const { return _enabled; }
    void SetEnabled(bool e);
    // Enabled, and its object active in the hierarchy, and not being destroyed.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // The registry name of this component's type ("Rigidbody2D", "LevelManager"); set when created
    // through the component registry, otherwise the demangled C++ type name.
    std::string TypeName() const;

    // Runs `routine` on the engine scheduler, owned by this component: the first step runs now.
    // Yields of nullptr, int, float and other values wait a frame; engine waits are honoured; yielded
    // routines run nested. The routine stops when this component is disabled or destroyed.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    // Lifecycle and event callbacks (called by the engine only).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The 2D contact callbacks' defaults note that they were reached (see unheardContacts2D).
    virtual void OnCollisionEnter2D(const Collision2D&) { Unheard(kCollisionEnter2D); }
    virtual void OnCollisionStay2D(const Collision2D&) { Unheard(kCollisionStay2D); }
    virtual void OnCollisionExit2D(const Collision2D&) { Unheard(kCollisionExit2D); }
    virtual void OnTriggerEnter2D(Collider2D&) { Unheard(kTriggerEnter2D); }
    virtual void OnTriggerStay2D(Collider2D&) { Unheard(kTriggerStay2D); }
    virtual void OnTriggerExit2D(Collider2D&) { Unheard(kTriggerExit2D); }
    virtual void OnJointBreak2D(Joint2D&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Whether Update / LateUpdate / FixedUpdate are overridden is not detectable in C++, so the
    // scene calls them on every live component; they are cheap virtual no-ops by default.

    // The 2D contact callbacks this component is known not to handle: a bit is set once the default
    // (empty) callback has been called, so the physics system stops gathering contact events that
    // no component of either object would hear. Until then every callback counts as handled.
    enum : uint8_t {
        kCollisionEnter2D = 1, kCollisionStay2D = 2, kCollisionExit2D = 4,
        kTriggerEnter2D = 8, kTriggerStay2D = 16, kTriggerExit2D = 32,
    };
    uint8_t unheardContacts2D() const { return _unheard2D; }
    // Changes whenever a component is created or a bit above is set anywhere: what a set of
    // components handles, worked out earlier, still holds while this stays the same.
    static uint64_t contactCallbacksEpoch() { return s_contactEpoch; }

    const char* registryName() const { return _registryName; }
    void SetRegistryName(const char* n) { _registryName = n; }

protected:
    Component() { ++s_contactEpoch; }  // a new component may handle contact callbacks

private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* _owner = nullptr;
    const char* _registryName = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledState = false;  // OnEnable called and OnDisable not yet
    bool _destroyed = false;     // OnDestroy called
    uint8_t _unheard2D = 0;      // see unheardContacts2D
    inline static uint64_t s_contactEpoch = 0;
    void Unheard(uint8_t bit) {
        if (_unheard2D & bit) return;
        _unheard2D |= bit;
        ++s_contactEpoch;
    }
    size_t _liveIndex = static_cast<size_t>(-1);  // place in the scene's walk list
};

}  // namespace eng

// SceneObject.h completes the inline template above (Component::GetComponent).
#include "engine/core/SceneObject.h"
