// ComponentExtension: stateless helpers that reach from a component into its scene object and
// transform: per-axis position, scale and rotation setters, component lookup by kind or child path,
// recursive tag/layer, destroying children. Each takes the component first, where the game's
// original extension methods had `this`.
//
// Naming: Pos = world position, LPos = local position, LScale = local scale, Rot = world rotation,
// LRot = local rotation. A trailing axis (X, Y, Z, XY, XZ, YZ) changes only those axes; a vector
// argument supplies just the named axes. Set replaces, Add adds, Reset sets (0,0,0) / identity /
// (1,1,1). Euler values are degrees; a single-axis Euler setter reads the current angles, brings each
// into [0, 360), replaces the named one and sets the rotation from all three.
//
// A null component is a programming error: it is logged and the call does nothing.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class ComponentExtension {
public:
    using Component = eng::Component;
    using Vector3 = eng::Vector3;
    using Quaternion = eng::Quaternion;

    // World position.
    static void ResetPos(Component* c);
    static void SetPos(Component* c, Vector3 p);
    static void SetPos(Component* c, const Component* other);  // copies other's world position
    static void SetPos(Component* c, float x, float y, float z);
    static void SetPosX(Component* c, float x);
    static void SetPosX(Component* c, Vector3 xyz);
    static void SetPosY(Component* c, float y);
    static void SetPosY(Component* c, Vector3 xyz);
    static void SetPosZ(Component* c, float z);
    static void SetPosZ(Component* c, Vector3 xyz);
    static void SetPosXY(Component* c, float x, float y);
    static void SetPosXY(Component* c, Vector3 xyz);
    static void SetPosXZ(Component* c, float x, float z);
    static void SetPosXZ(Component* c, Vector3 xyz);
    static void SetPosYZ(Component* c, float y, float z);
    static void SetPosYZ(Component* c, Vector3 xyz);
    static void AddPos(Component* c, Vector3 d);
    static void AddPos(Component* c, float x, float y, float z);
    static void AddPosX(Component* c, float x);
    static void AddPosX(Component* c, Vector3 xyz);
    static void AddPosY(Component* c, float y);
    static void AddPosY(Component* c, Vector3 xyz);
    static void AddPosZ(Component* c, float z);
    static void AddPosZ(Component* c, Vector3 xyz);
    static void AddPosXY(Component* c, float x, float y);
    static void AddPosXY(Component* c, Vector3 xyz);

    // Local position.
    static void ResetLPos(Component* c);
    static void SetLPos(Component* c, Vector3 p);
    static void SetLPos(Component* c, float x, float y, float z);
    static void SetLPosX(Component* c, float x);
    static void SetLPosX(Component* c, Vector3 xyz);
    static void SetLPosY(Component* c, float y);
    static void SetLPosY(Component* c, Vector3 xyz);
    static void SetLPosZ(Component* c, float z);
    static void SetLPosZ(Component* c, Vector3 xyz);
    static void SetLPosXY(Component* c, float x, float y);
    static void SetLPosXY(Component* c, Vector3 xyz);
    static void SetLPosXZ(Component* c, float x, float z);
    static void SetLPosXZ(Component* c, Vector3 xyz);
    static void SetLPosYZ(Component* c, float y, float z);
    static void SetLPosYZ(Component* c, Vector3 xyz);
    static void AddLPos(Component* c, float x, float y, float z);
    static void AddLPos(Component* c, Vector3 d);
    static void AddLPosX(Component* c, float x);
    static void AddLPosY(Component* c, float y);
    static void AddLPosZ(Component* c, float z);
    static void AddLPosXY(Component* c, float x, float y);

    // Local scale.
    static void ResetLScale(Component* c);
    static void SetLScale(Component* c, Vector3 s);
    static void SetLScale(Component* c, float uniform);
    static void SetLScale(Component* c, float x, float y, float z);
    static void SetLScaleX(Component* c, float x);
    static void SetLScaleY(Component* c, float y);
    static void SetLScaleZ(Component* c, float z);
    static void SetLScaleXY(Component* c, float xy);
    static void SetLScaleXY(Component* c, float x, float y);

    // World rotation.
    static void ResetRot(Component* c);
    static void SetRot(Component* c, Quaternion q);
    static void SetRot(Component* c, Vector3 eulerDeg);
    static void SetRot(Component* c, float x, float y, float z);
    static void SetRotX(Component* c, float deg);
    static void SetRotY(Component* c, float deg);
    static void SetRotZ(Component* c, float deg);

    // Local rotation.
    static void ResetLRot(Component* c);
    static void SetLRot(Component* c, Quaternion q);
    static void SetLRot(Component* c, float x, float y, float z);
    static void SetLRotX(Component* c, float deg);
    static void SetLRotY(Component* c, float deg);
    static void SetLRotZ(Component* c, float deg);

    // Structure.
    static void SetActive(Component* c, bool active);
    template <class T>
    static bool Has(const Component* c) {
        return Object(c) && c->sceneObject()->GetComponent<T>() != nullptr;
    }
    // Always a new T on c's object.
    template <class T>
    static T* Add(Component* c) {
        return Object(c) ? c->sceneObject()->AddComponent<T>() : nullptr;
    }
    // The existing T of c's object, or a new one.
    template <class T>
    static T* TryAdd(Component* c) {
        if (!Object(c)) return nullptr;
        T* t = c->sceneObject()->GetComponent<T>();
        return t ? t : c->sceneObject()->AddComponent<T>();
    }
    // The first T on c's object or its descendants (the object first, then depth-first); inactive
    // descendants only when includeInactive.
    template <class T>
    static T* Get(const Component* c, bool includeInactive = false) {
        return Object(c) ? c->sceneObject()->GetComponentInChildren<T>(includeInactive) : nullptr;
    }
    // Every T on c's object and its active descendants, in the same order as Get.
    template <class T>
    static std::vector<T*> Gets(const Component* c) {
        return Object(c) ? c->sceneObject()->GetComponentsInChildren<T>(false) : std::vector<T*>{};
    }
    template <class T>
    static void ForEach(const Component* c, const std::function<void(T*)>& action) {
        if (!action) return;
        for (T* t : Gets<T>(c)) action(t);
    }
    // The T on the descendant at `path` (names separated by '/', relative to c's object), or
    // nullptr when the child or the component is missing. Silent by design: callers probe.
    template <class T>
    static T* Find(const Component* c, std::string_view path) {
        if (!Object(c)) return nullptr;
        eng::SceneObject* o = c->sceneObject()->Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // c's object and every descendant, active or not.
    static void SetTagRecursive(Component* c, const std::string& tag);
    static void SetLayerRecursive(Component* c, int layer);
    // Destroys every child of c's object at the end of the frame.
    static void DestroyAllChildren(Component* c);

private:
    // c's transform, or nullptr after logging that c is null.
    static eng::Transform* TransformOf(const Component* c);
    static eng::SceneObject* Object(const Component* c);
};
