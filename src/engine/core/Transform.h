// eng::Transform: position, rotation and scale of a scene object, local to its parent, with world
// accessors. World values are computed from the parent chain on every read (no cache to go stale).
// World scale with rotated non-uniform parents is approximated component-wise, as in most engines.
#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace eng {

class Transform final : public Component {
public:
    Transform() = default;

    Vector3 localPosition() const { return _localPosition; }
    Quaternion localRotation() const { return _localRotation; }
    Vector3 localScale() const { return _localScale; }
    void SetLocalPosition(Vector3 p) { _localPosition = p; ++_version; }
    void SetLocalRotation(Quaternion q) { _localRotation = q.Normalized(); ++_version; }
    void SetLocalScale(Vector3 s) { _localScale = s; ++_version; }
    Vector3 localEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    void SetPositionAndRotation(Vector3 p, Quaternion q) { SetPosition(p); SetRotation(q); }
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const { return rotation() * Vector3::Scale(v, lossyScale()); }
    void Translate(Vector3 d) { SetPosition(position() + d); }
    void Rotate(Vector3 eulerDeg) { SetLocalRotation(_localRotation * Quaternion::Euler(eulerDeg)); }

    // Hierarchy.
    Transform* parent() const;
    // Moves this object under `parent` (nullptr: the scene root). With worldPositionStays the world
    // pose is kept, else the local values are kept. Activation callbacks follow the new hierarchy.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const;
    Transform* GetChild(size_t i) const;
    Transform* Find(std::string_view path) const;
    Transform* root() const;
    bool IsChildOf(const Transform* other) const;

    // Increases on every change of this transform's local values (physics uses it to spot moves).
    uint64_t version() const { return _version; }

private:
    Vector3 _localPosition{};
    Quaternion _localRotation{};
    Vector3 _localScale{1, 1, 1};
    uint64_t _version = 0;
};

}  // namespace eng
