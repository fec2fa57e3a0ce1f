/*
 * Converts between local and world space by recursing through the parents, with the tree itself
 * kept in SceneObject. World setters turn their value into the parent's space and store it through
 * the local setters, which also raise the version. Reparenting is handed to the scene.
 */
#include "engine/core/Transform.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace eng {

Transform* Transform::parent() const {
    SceneObject* p = sceneObject()->parent();
    return p ? p->transform() : nullptr;
}

Vector3 Transform::position() const {
    // The parent's TransformPoint calls its own position(), so the recursion climbs to the root,
    // where local and world values are the same.
    Transform* p = parent();
    return p ? p->TransformPoint(_localPosition) : _localPosition;
}

Quaternion Transform::rotation() const {
    Transform* p = parent();
    return p ? p->rotation() * _localRotation : _localRotation;
}

Vector3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), _localScale) : _localScale;
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    // Scale, then rotate, then move: with position x 10, scale 2 and no rotation, a point at x 3
    // lands at 16.
    return position() + rotation() * Vector3::Scale(lossyScale(), p);
}

// A zero scale has no inverse; giving 0 keeps infinities and NaN out of the result.
static float SafeInv(float v) { return v != 0.0f ? 1.0f / v : 0.0f; }

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    Vector3 s = lossyScale();
    // Undoes TransformPoint in reverse order: 16 - 10 is 6, and dividing by scale 2 gives back 3.
    Vector3 local = Quaternion::Inverse(rotation()) * (p - position());
    return {local.x * SafeInv(s.x), local.y * SafeInv(s.y), local.z * SafeInv(s.z)};
}

void Transform::SetPosition(Vector3 p) {
    Transform* par = parent();
    SetLocalPosition(par ? par->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion q) {
    Transform* par = parent();
    SetLocalRotation(par ? Quaternion::Inverse(par->rotation()) * q : q);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    sceneObject()->scene()->Reparent(sceneObject(), newParent ? newParent->sceneObject() : nullptr,
                                     worldPositionStays);
}

size_t Transform::childCount() const { return sceneObject()->childCount(); }

Transform* Transform::GetChild(size_t i) const {
    SceneObject* c = sceneObject()->GetChild(i);
    return c ? c->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    SceneObject* c = sceneObject()->Find(path);
    return c ? c->transform() : nullptr;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent()) t = t->parent();
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* other) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent())
        if (t == other) return true;
    return false;
}

}  // namespace eng
