// eng::MeshRenderer: draws the mesh of the MeshFilter on its object with its material: the vertex
// colours (white when the mesh has none) times the material's "_Color", textured by "_MainTex"
// when the mesh has texture coordinates, and shaded by a fixed light from the camera's upper left
// when the mesh has normals (unless the shader is "Unlit"). Triangles are drawn back to front.
#pragma once
#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

class MeshRenderer final : public Renderer {
public:
    bool lit = true;  // shade by normals when the mesh has them

    void Draw(DrawContext& ctx) override;
    Vector3 SortPoint() const override;

private:
    struct Tri {
        float depth;
        uint32_t first;
    };
    std::vector<float> _x, _y, _z, _shade;
    std::vector<Tri> _order;
};

}  // namespace eng
