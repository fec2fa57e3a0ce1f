// eng::MeshFilter: holds the mesh of its object; a MeshRenderer on the same object draws it. The
// mesh is set by code (generators) or named by `meshPath`, a ".mesh" JSON file under content/:
//
//   { "indexFormat": "UInt16", "vertices": [[0, 0, 0], [1, 0], [0, 1]], "triangles": [0, 2, 1],
//     "colors": ["#FF0000", "#00FF00", "#0000FF"], "uv": [[0, 0], [1, 0], [0, 1]] }
#pragma once
#include <memory>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace eng {

class MeshFilter final : public Component {
public:
    std::shared_ptr<Mesh> mesh;  // shared with whoever else holds it (generators rebuild it in place)
    ResourcePath meshPath;       // loaded into `mesh` on Awake when no mesh is set

    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> m) { mesh = std::move(m); }

    void Awake() override;
};

}  // namespace eng
