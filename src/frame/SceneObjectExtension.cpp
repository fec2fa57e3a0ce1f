/*
 * Lets callers move, turn and scale a scene object without fetching its transform. Each setter
 * passes the object's transform to the ComponentExtension helper for the same job, so the
 * arithmetic and the handling of a null transform belong there. The getters read the transform
 * directly and therefore test the object themselves through Check, returning a fixed fallback for
 * null. No state is kept here, and a change in a ComponentExtension helper reaches both families
 * of calls.
 */
#include "frame/SceneObjectExtension.h"

#include "engine/core/Scene.h"
#include "frame/ComponentExtension.h"

using eng::Quaternion;
using eng::Vector3;
using CE = ComponentExtension;

// The object's helpers are the transform's: ComponentExtension on o->transform() (which logs a null).
namespace {
// Passes a null object on as a null transform, so the setters need no test of their own. The
// getters dereference the result, which is why they call Check first.
eng::Transform* Tr(const eng::SceneObject* o) { return o ? o->transform() : nullptr; }
}  // namespace

// Logs on every failed call, so a getter used each frame on a null object logs each frame.
bool SceneObjectExtension::Check(const SceneObject* o) {
    if (!o) eng::Log::Error("[SceneObjectExtension] called with no scene object");
    return o != nullptr;
}

// A null object gives a default Vector3 after the error. The caller cannot tell that value from a
// real position, so test the object first where the difference matters.
Vector3 SceneObjectExtension::GetPosition(const SceneObject* o) { return Check(o) ? Tr(o)->position() : Vector3{}; }
void SceneObjectExtension::ResetPosition(SceneObject* o) { CE::ResetPos(Tr(o)); }
void SceneObjectExtension::SetPos(SceneObject* o, Vector3 p) { CE::SetPos(Tr(o), p); }
void SceneObjectExtension::SetPos(SceneObject* o, float x, float y, float z) { CE::SetPos(Tr(o), x, y, z); }
void SceneObjectExtension::SetPositionX(SceneObject* o, float x) { CE::SetPosX(Tr(o), x); }
// Short and long names are mixed in this class: the Y setter is SetPosY, between SetPositionX and
// SetPositionZ.
void SceneObjectExtension::SetPosY(SceneObject* o, float y) { CE::SetPosY(Tr(o), y); }
void SceneObjectExtension::SetPositionZ(SceneObject* o, float z) { CE::SetPosZ(Tr(o), z); }
void SceneObjectExtension::SetPositionXY(SceneObject* o, float x, float y) { CE::SetPosXY(Tr(o), x, y); }
// The whole vector goes to the helper, which picks the components; the same holds for the XZ and
// YZ vector forms.
void SceneObjectExtension::SetPositionXY(SceneObject* o, Vector3 v) { CE::SetPosXY(Tr(o), v); }
void SceneObjectExtension::SetPositionXZ(SceneObject* o, float x, float z) { CE::SetPosXZ(Tr(o), x, z); }
void SceneObjectExtension::SetPositionXZ(SceneObject* o, Vector3 v) { CE::SetPosXZ(Tr(o), v); }
void SceneObjectExtension::SetPositionYZ(SceneObject* o, float y, float z) { CE::SetPosYZ(Tr(o), y, z); }
void SceneObjectExtension::SetPositionYZ(SceneObject* o, Vector3 v) { CE::SetPosYZ(Tr(o), v); }
// The Add methods take an offset, not a target, so calling one twice applies it twice: two calls
// with x = 0.5 ask for a move of 1 in all.
void SceneObjectExtension::AddPosition(SceneObject* o, float x, float y, float z) { CE::AddPos(Tr(o), x, y, z); }
void SceneObjectExtension::AddPosition(SceneObject* o, Vector3 d) { CE::AddPos(Tr(o), d); }
void SceneObjectExtension::AddPositionX(SceneObject* o, float x) { CE::AddPosX(Tr(o), x); }
void SceneObjectExtension::AddPositionY(SceneObject* o, float y) { CE::AddPosY(Tr(o), y); }
void SceneObjectExtension::AddPositionZ(SceneObject* o, float z) { CE::AddPosZ(Tr(o), z); }
void SceneObjectExtension::AddPositionXY(SceneObject* o, float x, float y) { CE::AddPosXY(Tr(o), x, y); }
void SceneObjectExtension::AddPositionXY(SceneObject* o, Vector3 v) { CE::AddPosXY(Tr(o), v); }

// Reads localPosition(), where GetPosition reads position(); keep a read and the write that
// follows it in the same family.
Vector3 SceneObjectExtension::GetLocalPosition(const SceneObject* o) { return Check(o) ? Tr(o)->localPosition() : Vector3{}; }
void SceneObjectExtension::ResetLocalPosition(SceneObject* o) { CE::ResetLPos(Tr(o)); }
// Resets all three local parts through separate helpers. A null object therefore reaches the
// helpers three times, not once.
void SceneObjectExtension::ResetLocalTRS(SceneObject* o) {
    CE::ResetLPos(Tr(o));
    CE::ResetLRot(Tr(o));
    CE::ResetLScale(Tr(o));
}
void SceneObjectExtension::SetLocalPosition(SceneObject* o, Vector3 p) { CE::SetLPos(Tr(o), p); }
void SceneObjectExtension::SetLPos(SceneObject* o, float x, float y, float z) { CE::SetLPos(Tr(o), x, y, z); }
// Makes the same call as SetLocalPosition with a vector, so the two names are interchangeable.
void SceneObjectExtension::SetLPos(SceneObject* o, Vector3 p) { CE::SetLPos(Tr(o), p); }
void SceneObjectExtension::SetLocalPositionX(SceneObject* o, float x) { CE::SetLPosX(Tr(o), x); }
void SceneObjectExtension::SetLocalPositionY(SceneObject* o, float y) { CE::SetLPosY(Tr(o), y); }
void SceneObjectExtension::SetLocalPositionZ(SceneObject* o, float z) { CE::SetLPosZ(Tr(o), z); }
void SceneObjectExtension::SetLocalPositionXY(SceneObject* o, float x, float y) { CE::SetLPosXY(Tr(o), x, y); }
void SceneObjectExtension::SetLocalPositionXY(SceneObject* o, Vector3 v) { CE::SetLPosXY(Tr(o), v); }
void SceneObjectExtension::SetLocalPositionXZ(SceneObject* o, float x, float z) { CE::SetLPosXZ(Tr(o), x, z); }
void SceneObjectExtension::SetLocalPositionXZ(SceneObject* o, Vector3 v) { CE::SetLPosXZ(Tr(o), v); }
void SceneObjectExtension::SetLocalPositionYZ(SceneObject* o, float y, float z) { CE::SetLPosYZ(Tr(o), y, z); }
void SceneObjectExtension::SetLocalPositionYZ(SceneObject* o, Vector3 v) { CE::SetLPosYZ(Tr(o), v); }
void SceneObjectExtension::AddLocalPosition(SceneObject* o, float x, float y, float z) { CE::AddLPos(Tr(o), x, y, z); }
void SceneObjectExtension::AddLocalPosition(SceneObject* o, Vector3 d) { CE::AddLPos(Tr(o), d); }
void SceneObjectExtension::AddLocalPositionX(SceneObject* o, float x) { CE::AddLPosX(Tr(o), x); }
void SceneObjectExtension::AddLocalPositionY(SceneObject* o, float y) { CE::AddLPosY(Tr(o), y); }
void SceneObjectExtension::AddLocalPositionZ(SceneObject* o, float z) { CE::AddLPosZ(Tr(o), z); }
void SceneObjectExtension::AddLocalPositionXY(SceneObject* o, float x, float y) { CE::AddLPosXY(Tr(o), x, y); }
// Splits the vector here, unlike AddPositionXY, which hands it over whole. With v = (1, 2, 9) the
// helper receives 1 and 2, and the 9 is dropped.
void SceneObjectExtension::AddLocalPositionXY(SceneObject* o, Vector3 v) { CE::AddLPosXY(Tr(o), v.x, v.y); }

// The fallback is one on each axis rather than zero, so a caller that multiplies by the scale of a
// null object keeps its value.
Vector3 SceneObjectExtension::GetLocalScale(const SceneObject* o) { return Check(o) ? Tr(o)->localScale() : Vector3::one(); }
void SceneObjectExtension::ResetLocalScale(SceneObject* o) { CE::ResetLScale(Tr(o)); }
void SceneObjectExtension::SetLocalScale(SceneObject* o, Vector3 s) { CE::SetLScale(Tr(o), s); }
// A single number selects the helper's one-float overload; the three-number form below goes to a
// different one, so a change to either helper has to keep both in step.
void SceneObjectExtension::SetLocalScale(SceneObject* o, float u) { CE::SetLScale(Tr(o), u); }
void SceneObjectExtension::SetLocalScale(SceneObject* o, float x, float y, float z) { CE::SetLScale(Tr(o), x, y, z); }
void SceneObjectExtension::SetLScaleX(SceneObject* o, float x) { CE::SetLScaleX(Tr(o), x); }
void SceneObjectExtension::SetLocalScaleY(SceneObject* o, float y) { CE::SetLScaleY(Tr(o), y); }
void SceneObjectExtension::SetLocalScaleZ(SceneObject* o, float z) { CE::SetLScaleZ(Tr(o), z); }
// One number stands for both axes here, while the next overload takes them separately.
void SceneObjectExtension::SetLocalScaleXY(SceneObject* o, float xy) { CE::SetLScaleXY(Tr(o), xy); }
void SceneObjectExtension::SetLocalScaleXY(SceneObject* o, float x, float y) { CE::SetLScaleXY(Tr(o), x, y); }

// The fallback for a null object is a default-constructed Quaternion.
Quaternion SceneObjectExtension::GetRotation(const SceneObject* o) { return Check(o) ? Tr(o)->rotation() : Quaternion{}; }
void SceneObjectExtension::ResetRotation(SceneObject* o) { CE::ResetRot(Tr(o)); }
void SceneObjectExtension::SetRot(SceneObject* o, Quaternion q) { CE::SetRot(Tr(o), q); }
// Takes a direction, not a point to look at. To face (5, 0, 3) from (2, 0, 3), pass the difference
// (3, 0, 0). The up vector is fixed, so a caller that needs another roll has to build the
// quaternion itself and use SetRot.
void SceneObjectExtension::SetLookRotation(SceneObject* o, Vector3 forward) {
    CE::SetRot(Tr(o), Quaternion::LookRotation(forward, Vector3::up()));
}
// The argument type selects the overload of the helper: a Vector3 is taken as Euler angles,
// whereas SetRot above passes a Quaternion to the same name.
void SceneObjectExtension::SetRotationEuler(SceneObject* o, Vector3 e) { CE::SetRot(Tr(o), e); }
void SceneObjectExtension::SetRotationEuler(SceneObject* o, float x, float y, float z) { CE::SetRot(Tr(o), x, y, z); }
void SceneObjectExtension::SetRotationEulerX(SceneObject* o, float deg) { CE::SetRotX(Tr(o), deg); }
void SceneObjectExtension::SetRotationEulerY(SceneObject* o, float deg) { CE::SetRotY(Tr(o), deg); }
void SceneObjectExtension::SetRotationEulerZ(SceneObject* o, float deg) { CE::SetRotZ(Tr(o), deg); }

Quaternion SceneObjectExtension::GetLocalRotation(const SceneObject* o) { return Check(o) ? Tr(o)->localRotation() : Quaternion{}; }
void SceneObjectExtension::ResetLocalRotation(SceneObject* o) { CE::ResetLRot(Tr(o)); }
// The quaternion form has the short name only here; the Euler forms below reach the same helper
// name with three floats.
void SceneObjectExtension::SetLRot(SceneObject* o, Quaternion q) { CE::SetLRot(Tr(o), q); }
void SceneObjectExtension::SetLocalRotationEuler(SceneObject* o, float x, float y, float z) { CE::SetLRot(Tr(o), x, y, z); }
void SceneObjectExtension::SetLocalRotationEulerX(SceneObject* o, float deg) { CE::SetLRotX(Tr(o), deg); }
void SceneObjectExtension::SetLocalRotationEulerY(SceneObject* o, float deg) { CE::SetLRotY(Tr(o), deg); }
void SceneObjectExtension::SetLocalRotationEulerZ(SceneObject* o, float deg) { CE::SetLRotZ(Tr(o), deg); }

// Hands the direct children to the scene and leaves the object itself in place. The forward walk
// by index relies on Destroy leaving the child list unchanged until the loop is over, since
// childCount is read again on each pass.
void SceneObjectExtension::DestroyChildren(SceneObject* o) {
    if (!Check(o)) return;
    for (size_t i = 0; i < o->childCount(); ++i) o->scene()->Destroy(o->GetChild(i));
}
