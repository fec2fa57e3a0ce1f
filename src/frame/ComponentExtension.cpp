/*
 * Offers shorthand for changing the transform, active state, tag, layer and children of the object
 * that a component belongs to. Every call first resolves the component to its transform; when
 * there is none, an error is logged and nothing changes. Most overloads only repack their
 * arguments and forward to one that does the work, so the check and the write sit in few places.
 * Names with an L before the property work in the parent's space, the others in world space.
 */
#include "frame/ComponentExtension.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

using eng::Quaternion;
using eng::Transform;
using eng::Vector3;

namespace {
// Brings an angle into [0, 360): 725 gives 5 and -90 gives 270. fmod keeps the sign of its input,
// hence the correction for negatives.
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative remainder plus 360 can round to exactly 360 in float; this turns it into 0
    // and keeps the upper bound exclusive.
    return r >= 360.0f ? r - 360.0f : r;
}
// Current angles brought into [0, 360), with one replaced.
Vector3 WithAngle(Vector3 euler, int axis, float deg) {
    Vector3 e{Wrap360(euler.x), Wrap360(euler.y), Wrap360(euler.z)};
    // The new angle goes in as given, without wrapping. Angles (-30, 400, 10) with axis 1 set to
    // 90 become (330, 90, 10).
    e[axis] = deg;
    return e;
}
// Applies to the object itself and then to its whole subtree, inactive objects included. A null
// tag or layer pointer means that property is left alone, which lets one walk serve both public
// setters.
void SetRecursive(eng::SceneObject* o, const std::string* tag, const int* layer) {
    if (tag) o->tag = *tag;
    if (layer) o->layer = *layer;
    for (size_t i = 0; i < o->childCount(); ++i) SetRecursive(o->GetChild(i), tag, layer);
}
}  // namespace

// The single null check behind the helpers: it logs the error itself, so callers just stop on
// nullptr.
Transform* ComponentExtension::TransformOf(const Component* c) {
    if (!c || !c->transform()) {
        eng::Log::Error("[ComponentExtension] called with no component");
        return nullptr;
    }
    return c->transform();
}

eng::SceneObject* ComponentExtension::Object(const Component* c) {
    // Goes through the transform lookup for its check and its error message.
    return TransformOf(c) ? c->sceneObject() : nullptr;
}

// Each setter reads the transform once and leaves it alone when the component is missing.
#define WITH_T(c) Transform* t = TransformOf(c); if (!t) return

// The macro declares t and returns from the enclosing function when it is null, so it fits only
// void functions and must come before any use of t.
void ComponentExtension::ResetPos(Component* c) { WITH_T(c); t->SetPosition(Vector3::zero()); }
void ComponentExtension::SetPos(Component* c, Vector3 p) { WITH_T(c); t->SetPosition(p); }
// Copies the other component's world position. If either one is missing the target stays where it
// is; a missing target returns first, so only one error is logged.
void ComponentExtension::SetPos(Component* c, const Component* other) {
    WITH_T(c);
    if (Transform* o = TransformOf(other)) t->SetPosition(o->position());
}
void ComponentExtension::SetPos(Component* c, float x, float y, float z) { SetPos(c, Vector3{x, y, z}); }
// Single-axis setters read the whole world position, replace one coordinate and write it back, so
// the others keep their values. From (1, 2, 3), setting x to 9 gives (9, 2, 3).
void ComponentExtension::SetPosX(Component* c, float x) { WITH_T(c); Vector3 p = t->position(); p.x = x; t->SetPosition(p); }
// Vector overloads of the axis setters take only the matching coordinates from the vector and
// ignore the rest.
void ComponentExtension::SetPosX(Component* c, Vector3 v) { SetPosX(c, v.x); }
void ComponentExtension::SetPosY(Component* c, float y) { WITH_T(c); Vector3 p = t->position(); p.y = y; t->SetPosition(p); }
void ComponentExtension::SetPosY(Component* c, Vector3 v) { SetPosY(c, v.y); }
void ComponentExtension::SetPosZ(Component* c, float z) { WITH_T(c); Vector3 p = t->position(); p.z = z; t->SetPosition(p); }
void ComponentExtension::SetPosZ(Component* c, Vector3 v) { SetPosZ(c, v.z); }
void ComponentExtension::SetPosXY(Component* c, float x, float y) { WITH_T(c); Vector3 p = t->position(); p.x = x; p.y = y; t->SetPosition(p); }
void ComponentExtension::SetPosXY(Component* c, Vector3 v) { SetPosXY(c, v.x, v.y); }
void ComponentExtension::SetPosXZ(Component* c, float x, float z) { WITH_T(c); Vector3 p = t->position(); p.x = x; p.z = z; t->SetPosition(p); }
void ComponentExtension::SetPosXZ(Component* c, Vector3 v) { SetPosXZ(c, v.x, v.z); }
void ComponentExtension::SetPosYZ(Component* c, float y, float z) { WITH_T(c); Vector3 p = t->position(); p.y = y; p.z = z; t->SetPosition(p); }
void ComponentExtension::SetPosYZ(Component* c, Vector3 v) { SetPosYZ(c, v.y, v.z); }
// Adds an offset along the world axes, whatever the object's own rotation. The per-axis versions
// pass zero for the other axes and end up here.
void ComponentExtension::AddPos(Component* c, Vector3 d) { WITH_T(c); t->SetPosition(t->position() + d); }
void ComponentExtension::AddPos(Component* c, float x, float y, float z) { AddPos(c, Vector3{x, y, z}); }
void ComponentExtension::AddPosX(Component* c, float x) { AddPos(c, Vector3{x, 0, 0}); }
void ComponentExtension::AddPosX(Component* c, Vector3 v) { AddPosX(c, v.x); }
void ComponentExtension::AddPosY(Component* c, float y) { AddPos(c, Vector3{0, y, 0}); }
void ComponentExtension::AddPosY(Component* c, Vector3 v) { AddPosY(c, v.y); }
void ComponentExtension::AddPosZ(Component* c, float z) { AddPos(c, Vector3{0, 0, z}); }
void ComponentExtension::AddPosZ(Component* c, Vector3 v) { AddPosZ(c, v.z); }
void ComponentExtension::AddPosXY(Component* c, float x, float y) { AddPos(c, Vector3{x, y, 0}); }
void ComponentExtension::AddPosXY(Component* c, Vector3 v) { AddPosXY(c, v.x, v.y); }

// From here on positions are relative to the parent, so the same numbers give a different world
// position under a moved, turned or scaled parent.
void ComponentExtension::ResetLPos(Component* c) { WITH_T(c); t->SetLocalPosition(Vector3::zero()); }
void ComponentExtension::SetLPos(Component* c, Vector3 p) { WITH_T(c); t->SetLocalPosition(p); }
void ComponentExtension::SetLPos(Component* c, float x, float y, float z) { SetLPos(c, Vector3{x, y, z}); }
void ComponentExtension::SetLPosX(Component* c, float x) { WITH_T(c); Vector3 p = t->localPosition(); p.x = x; t->SetLocalPosition(p); }
void ComponentExtension::SetLPosX(Component* c, Vector3 v) { SetLPosX(c, v.x); }
void ComponentExtension::SetLPosY(Component* c, float y) { WITH_T(c); Vector3 p = t->localPosition(); p.y = y; t->SetLocalPosition(p); }
void ComponentExtension::SetLPosY(Component* c, Vector3 v) { SetLPosY(c, v.y); }
void ComponentExtension::SetLPosZ(Component* c, float z) { WITH_T(c); Vector3 p = t->localPosition(); p.z = z; t->SetLocalPosition(p); }
void ComponentExtension::SetLPosZ(Component* c, Vector3 v) { SetLPosZ(c, v.z); }
void ComponentExtension::SetLPosXY(Component* c, float x, float y) { WITH_T(c); Vector3 p = t->localPosition(); p.x = x; p.y = y; t->SetLocalPosition(p); }
void ComponentExtension::SetLPosXY(Component* c, Vector3 v) { SetLPosXY(c, v.x, v.y); }
void ComponentExtension::SetLPosXZ(Component* c, float x, float z) { WITH_T(c); Vector3 p = t->localPosition(); p.x = x; p.z = z; t->SetLocalPosition(p); }
void ComponentExtension::SetLPosXZ(Component* c, Vector3 v) { SetLPosXZ(c, v.x, v.z); }
void ComponentExtension::SetLPosYZ(Component* c, float y, float z) { WITH_T(c); Vector3 p = t->localPosition(); p.y = y; p.z = z; t->SetLocalPosition(p); }
void ComponentExtension::SetLPosYZ(Component* c, Vector3 v) { SetLPosYZ(c, v.y, v.z); }
// The offset is added in the parent's space, so a turned or scaled parent changes the direction or
// length of the move in the world.
void ComponentExtension::AddLPos(Component* c, Vector3 d) { WITH_T(c); t->SetLocalPosition(t->localPosition() + d); }
void ComponentExtension::AddLPos(Component* c, float x, float y, float z) { AddLPos(c, Vector3{x, y, z}); }
void ComponentExtension::AddLPosX(Component* c, float x) { AddLPos(c, Vector3{x, 0, 0}); }
void ComponentExtension::AddLPosY(Component* c, float y) { AddLPos(c, Vector3{0, y, 0}); }
void ComponentExtension::AddLPosZ(Component* c, float z) { AddLPos(c, Vector3{0, 0, z}); }
void ComponentExtension::AddLPosXY(Component* c, float x, float y) { AddLPos(c, Vector3{x, y, 0}); }

void ComponentExtension::ResetLScale(Component* c) { SetLScale(c, Vector3::one()); }
void ComponentExtension::SetLScale(Component* c, Vector3 s) { WITH_T(c); t->SetLocalScale(s); }
// One factor for all three axes, z included; the single-value XY variant below leaves z as it is.
void ComponentExtension::SetLScale(Component* c, float u) { SetLScale(c, Vector3{u, u, u}); }
void ComponentExtension::SetLScale(Component* c, float x, float y, float z) { SetLScale(c, Vector3{x, y, z}); }
void ComponentExtension::SetLScaleX(Component* c, float x) { WITH_T(c); Vector3 s = t->localScale(); s.x = x; t->SetLocalScale(s); }
void ComponentExtension::SetLScaleY(Component* c, float y) { WITH_T(c); Vector3 s = t->localScale(); s.y = y; t->SetLocalScale(s); }
void ComponentExtension::SetLScaleZ(Component* c, float z) { WITH_T(c); Vector3 s = t->localScale(); s.z = z; t->SetLocalScale(s); }
void ComponentExtension::SetLScaleXY(Component* c, float xy) { SetLScaleXY(c, xy, xy); }
void ComponentExtension::SetLScaleXY(Component* c, float x, float y) { WITH_T(c); Vector3 s = t->localScale(); s.x = x; s.y = y; t->SetLocalScale(s); }

void ComponentExtension::ResetRot(Component* c) { SetRot(c, Quaternion::identity()); }
void ComponentExtension::SetRot(Component* c, Quaternion q) { WITH_T(c); t->SetRotation(q); }
void ComponentExtension::SetRot(Component* c, Vector3 e) { SetRot(c, Quaternion::Euler(e)); }
void ComponentExtension::SetRot(Component* c, float x, float y, float z) { SetRot(c, Quaternion::Euler(x, y, z)); }
// Replaces one world Euler angle and writes all three back. The other two are whatever the
// transform reports for its current rotation, wrapped into [0, 360), so a full turn in them is not
// kept.
void ComponentExtension::SetRotX(Component* c, float deg) { WITH_T(c); t->SetEulerAngles(WithAngle(t->eulerAngles(), 0, deg)); }
void ComponentExtension::SetRotY(Component* c, float deg) { WITH_T(c); t->SetEulerAngles(WithAngle(t->eulerAngles(), 1, deg)); }
void ComponentExtension::SetRotZ(Component* c, float deg) { WITH_T(c); t->SetEulerAngles(WithAngle(t->eulerAngles(), 2, deg)); }

void ComponentExtension::ResetLRot(Component* c) { SetLRot(c, Quaternion::identity()); }
void ComponentExtension::SetLRot(Component* c, Quaternion q) { WITH_T(c); t->SetLocalRotation(q); }
void ComponentExtension::SetLRot(Component* c, float x, float y, float z) { SetLRot(c, Quaternion::Euler(x, y, z)); }
// The same replacement on the angles relative to the parent, so the parent's rotation still adds
// to the result.
void ComponentExtension::SetLRotX(Component* c, float deg) { WITH_T(c); t->SetLocalEulerAngles(WithAngle(t->localEulerAngles(), 0, deg)); }
void ComponentExtension::SetLRotY(Component* c, float deg) { WITH_T(c); t->SetLocalEulerAngles(WithAngle(t->localEulerAngles(), 1, deg)); }
void ComponentExtension::SetLRotZ(Component* c, float deg) { WITH_T(c); t->SetLocalEulerAngles(WithAngle(t->localEulerAngles(), 2, deg)); }

#undef WITH_T

void ComponentExtension::SetActive(Component* c, bool active) {
    if (eng::SceneObject* o = Object(c)) o->SetActive(active);
}

void ComponentExtension::SetTagRecursive(Component* c, const std::string& tag) {
    if (eng::SceneObject* o = Object(c)) SetRecursive(o, &tag, nullptr);
}

// Passes only the layer, so tags in the subtree stay unchanged; the tag setter above does the
// reverse.
void ComponentExtension::SetLayerRecursive(Component* c, int layer) {
    if (eng::SceneObject* o = Object(c)) SetRecursive(o, nullptr, &layer);
}

// Requests destruction of the direct children through their scene; the object itself stays.
void ComponentExtension::DestroyAllChildren(Component* c) {
    eng::SceneObject* o = Object(c);
    if (!o) return;
    // Walking forward by index relies on Destroy leaving the child list as it is during the loop.
    // If children left the list at once, every second one would be skipped.
    for (size_t i = 0; i < o->childCount(); ++i) o->scene()->Destroy(o->GetChild(i));
}
