// Zelto::CapsuleRenderer: gives its object a capsule look and a 3D capsule collider of the same
// size. Before its first frame it builds the mesh "CapsuleRendererMesh" — two hemispheres joined by
// a cylinder along the local `axis` — with `div` segments around the axis and `div` rings from pole
// to pole (2 + div * div vertices; the ring at the equator is built twice, once per hemisphere, so
// the cylinder has no vertices of its own), and sets the collider's radius, direction, centre and
// height. Indices are 16-bit, so `div` is at most 255.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace eng {
class CapsuleCollider;
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
}  // namespace eng

namespace Zelto {

class CapsuleRenderer final : public eng::Component {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    float radius = 0.5f;
    eng::Vector3 offset;
    Axis axis = Axis::Y;
    float height = 2.0f;  // total, both caps included
    int div = 8;
    eng::ResourcePath material;  // applied to the mesh renderer

    eng::MeshRenderer* meshRenderer = nullptr;
    eng::MeshFilter* meshFilter = nullptr;
    eng::CapsuleCollider* capsuleCollider = nullptr;
    std::shared_ptr<eng::Mesh> mesh;

    void Start() override;
    void Generate();

    static void AddTriangle(std::vector<uint16_t>& indices, int i0, int i1, int i2);
    static void AddQuad(std::vector<uint16_t>& indices, int i0, int i1, int i2, int i3);
    template <class T>
    T* GetOrAddComponent() {
        if (T* c = GetComponent<T>()) return c;
        return sceneObject()->AddComponent<T>();
    }
};

}  // namespace Zelto
