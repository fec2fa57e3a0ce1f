// 3D meshes through a perspective camera: every MeshRenderer's triangles are gathered into one
// list, back faces are culled, each triangle is shaded flat by the scene's directional light
// (Light.h), and the list is drawn far to near, so bodies that overlap on screen cover each other
// as solid shapes would. Triangles reaching behind the near plane are left out.
#pragma once
#include <vector>

namespace eng {

class Renderer;
struct DrawContext;

// Whether DrawMeshes3D draws this renderer (a MeshRenderer with a mesh).
bool TakesMesh3D(Renderer& r);
void DrawMeshes3D(DrawContext& ctx, const std::vector<Renderer*>& renderers);

}  // namespace eng
