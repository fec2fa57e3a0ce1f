// SceneObjectExtension: stateless helpers on a scene object: per-axis world/local position, local
// scale and rotation setters and getters, look rotation, component lookup by child path, destroying
// children. Same naming rules as ComponentExtension (Position/Pos = world, LocalPosition/LPos =
// local, Scale always local, Euler in degrees, single-axis Euler setters normalise to [0, 360)).
// Its single-axis setters take floats; the pair setters take floats or a vector.
//
// Unlike ComponentExtension::Find, Find here logs "[Transform.FindComponent] <kind> <path>" when
// nothing is found: callers of this one expect the child to exist.
//
// A null object is a programming error: it is logged and the call does nothing.
#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "engine/content/KindName.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class SceneObjectExtension {
public:
    using SceneObject = eng::SceneObject;
    using Vector3 = eng::Vector3;
    using Quaternion = eng::Quaternion;

    // World position.
    static Vector3 GetPosition(const SceneObject* o);
    static void ResetPosition(SceneObject* o);
    static void SetPos(SceneObject* o, Vector3 p);
    static void SetPos(SceneObject* o, float x, float y, float z);
    static void SetPositionX(SceneObject* o, float x);
    static void SetPosY(SceneObject* o, float y);
    static void SetPositionZ(SceneObject* o, float z);
    static void SetPositionXY(SceneObject* o, float x, float y);
    static void SetPositionXY(SceneObject* o, Vector3 xyz);
    static void SetPositionXZ(SceneObject* o, float x, float z);
    static void SetPositionXZ(SceneObject* o, Vector3 xyz);
    static void SetPositionYZ(SceneObject* o, float y, float z);
    static void SetPositionYZ(SceneObject* o, Vector3 xyz);
    static void AddPosition(SceneObject* o, float x, float y, float z);
    static void AddPosition(SceneObject* o, Vector3 d);
    static void AddPositionX(SceneObject* o, float x);
    static void AddPositionY(SceneObject* o, float y);
    static void AddPositionZ(SceneObject* o, float z);
    static void AddPositionXY(SceneObject* o, float x, float y);
    static void AddPositionXY(SceneObject* o, Vector3 xyz);

    // Local position.
    static Vector3 GetLocalPosition(const SceneObject* o);
    static void ResetLocalPosition(SceneObject* o);
    // Local position (0,0,0), local rotation identity, local scale (1,1,1).
    static void ResetLocalTRS(SceneObject* o);
    static void SetLocalPosition(SceneObject* o, Vector3 p);
    static void SetLPos(SceneObject* o, float x, float y, float z);
    static void SetLPos(SceneObject* o, Vector3 p);
    static void SetLocalPositionX(SceneObject* o, float x);
    static void SetLocalPositionY(SceneObject* o, float y);
    static void SetLocalPositionZ(SceneObject* o, float z);
    static void SetLocalPositionXY(SceneObject* o, float x, float y);
    static void SetLocalPositionXY(SceneObject* o, Vector3 xyz);
    static void SetLocalPositionXZ(SceneObject* o, float x, float z);
    static void SetLocalPositionXZ(SceneObject* o, Vector3 xyz);
    static void SetLocalPositionYZ(SceneObject* o, float y, float z);
    static void SetLocalPositionYZ(SceneObject* o, Vector3 xyz);
    static void AddLocalPosition(SceneObject* o, float x, float y, float z);
    static void AddLocalPosition(SceneObject* o, Vector3 d);
    static void AddLocalPositionX(SceneObject* o, float x);
    static void AddLocalPositionY(SceneObject* o, float y);
    static void AddLocalPositionZ(SceneObject* o, float z);
    static void AddLocalPositionXY(SceneObject* o, float x, float y);
    static void AddLocalPositionXY(SceneObject* o, Vector3 xyz);

    // Local scale.
    static Vector3 GetLocalScale(const SceneObject* o);
    static void ResetLocalScale(SceneObject* o);
    static void SetLocalScale(SceneObject* o, Vector3 s);
    static void SetLocalScale(SceneObject* o, float uniform);
    static void SetLocalScale(SceneObject* o, float x, float y, float z);
    static void SetLScaleX(SceneObject* o, float x);
    static void SetLocalScaleY(SceneObject* o, float y);
    static void SetLocalScaleZ(SceneObject* o, float z);
    static void SetLocalScaleXY(SceneObject* o, float xy);
    static void SetLocalScaleXY(SceneObject* o, float x, float y);

    // World rotation.
    static Quaternion GetRotation(const SceneObject* o);
    static void ResetRotation(SceneObject* o);
    static void SetRot(SceneObject* o, Quaternion q);
    // Looks along `forward` with the world up.
    static void SetLookRotation(SceneObject* o, Vector3 forward);
    static void SetRotationEuler(SceneObject* o, Vector3 eulerDeg);
    static void SetRotationEuler(SceneObject* o, float x, float y, float z);
    static void SetRotationEulerX(SceneObject* o, float deg);
    static void SetRotationEulerY(SceneObject* o, float deg);
    static void SetRotationEulerZ(SceneObject* o, float deg);

    // Local rotation.
    static Quaternion GetLocalRotation(const SceneObject* o);
    static void ResetLocalRotation(SceneObject* o);
    static void SetLRot(SceneObject* o, Quaternion q);
    static void SetLocalRotationEuler(SceneObject* o, float x, float y, float z);
    static void SetLocalRotationEulerX(SceneObject* o, float deg);
    static void SetLocalRotationEulerY(SceneObject* o, float deg);
    static void SetLocalRotationEulerZ(SceneObject* o, float deg);

    // Structure.
    template <class T>
    static bool Has(const SceneObject* o) {
        return Check(o) && o->GetComponent<T>() != nullptr;
    }
    template <class T>
    static T* Add(SceneObject* o) {
        return Check(o) ? o->AddComponent<T>() : nullptr;
    }
    template <class T>
    static T* TryAdd(SceneObject* o) {
        if (!Check(o)) return nullptr;
        T* t = o->GetComponent<T>();
        return t ? t : o->AddComponent<T>();
    }
    // Calls action for every T on o and its active descendants (o first, then depth-first).
    template <class T>
    static void ForEach(const SceneObject* o, const std::function<void(T*)>& action) {
        if (!Check(o) || !action) return;
        for (T* t : o->GetComponentsInChildren<T>(false)) action(t);
    }
    // The T on the descendant at `path` (relative to o); logs and returns nullptr when missing.
    template <class T>
    static T* Find(const SceneObject* o, std::string_view path) {
        if (!Check(o)) return nullptr;
        SceneObject* child = o->Find(path);
        T* t = child ? child->GetComponent<T>() : nullptr;
        if (!t) eng::Log::Error("[Transform.FindComponent] " + eng::KindName<T>() + " " + std::string(path));
        return t;
    }
    // Destroys every child of o at the end of the frame.
    static void DestroyChildren(SceneObject* o);

private:
    static bool Check(const SceneObject* o);
};
